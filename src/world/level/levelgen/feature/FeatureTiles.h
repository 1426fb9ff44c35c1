/*
 * Names the numeric tile ids that the features compare with what they read from the world and
 * write back into it. Changing a value changes both what is recognised and what is placed.
 */
#pragma once

#include "world/level/TileID.h"

// The tile ids the decoration features place and test.
namespace FeatureTiles {

// Compared as an exact id. An id without a tile object is not kAir, although Feature::_materialOf
// counts it as air.
constexpr TileID kAir = 0;
constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kCobblestone = 4;
// Flowing and still liquids are separate ids, so a test for one does not match the other.
constexpr TileID kFlowingWater = 8;
constexpr TileID kStillWater = 9;
constexpr TileID kFlowingLava = 10;
constexpr TileID kStillLava = 11;
constexpr TileID kSand = 12;
constexpr TileID kGravel = 13;
constexpr TileID kLog = 17;
constexpr TileID kLeaves = 18;
constexpr TileID kSandstone = 24;
constexpr TileID kTallGrass = 31;
constexpr TileID kDeadBush = 32;
constexpr TileID kYellowFlower = 37;
constexpr TileID kBrownMushroom = 39;
constexpr TileID kRedMushroom = 40;
constexpr TileID kStoneSlab = 44;
constexpr TileID kMossyCobblestone = 48;
constexpr TileID kFire = 51;
constexpr TileID kFarmland = 60;
constexpr TileID kIce = 79;
constexpr TileID kSnowBlock = 80;
constexpr TileID kCactus = 81;
constexpr TileID kClay = 82;
constexpr TileID kReeds = 83;
constexpr TileID kPumpkin = 86;
constexpr TileID kNetherrack = 87;
constexpr TileID kGlowstone = 89;
// HugeMushroomFeature adds the kind, 0 or 1, to this id, so the red block has to be the next id,
// 100.
constexpr TileID kBrownHugeMushroom = 99;
constexpr TileID kMelon = 103;
constexpr TileID kVine = 106;
constexpr TileID kMycelium = 110;
constexpr TileID kWaterlily = 111;
constexpr TileID kCocoa = 127;
constexpr TileID kLeaves2 = 161;
constexpr TileID kLog2 = 162;
constexpr TileID kPackedIce = 174;
constexpr TileID kDoublePlant = 175;
constexpr TileID kPodzol = 243;

} // namespace FeatureTiles
