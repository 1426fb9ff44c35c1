/*
 * Checks the filled tile tables against expectations written out by hand. kRows says what the
 * registered ids should hold; _row finds a row, and _expected turns it into destroy time,
 * resistance and sound, following the base id where there is one. The tests compare this with
 * Tile::tiles, the arrays indexed by tile id and Item::items, and expect a placeholder wherever an
 * id has no row. Smaller tables cover item classes, isotropic faces, translucency and constructor
 * fields. The fixture registers the tiles first, and the tests only read them, so their order does
 * not matter.
 */
#include "world/level/tile/Tile.h"

#include "support/TileTestEnvironment.h"
#include "world/item/AuxDataTileItem.h"
#include "world/item/ClothTileItem.h"
#include "world/item/Item.h"
#include "world/item/LeafTileItem.h"
#include "world/item/SaplingTileItem.h"
#include "world/item/StoneSlabTileItem.h"
#include "world/item/TopSnowTileItem.h"
#include "world/item/WaterLilyTileItem.h"
#include "world/level/tile/StairTile.h"
#include "world/level/tile/TopSnowTile.h"
#include "world/level/tile/WoodSlabTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <typeinfo>

namespace {

// Marks a value that the row leaves unset. Neither 0 nor -1 could serve, since both occur as real
// destroy times (sapling 0, bedrock -1). NaN compares unequal even to itself, so it has to be
// detected with std::isnan and never with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// One row per registered tile: id, name, material (creation index), destroy
// time, explodeable, sound, light emitted, light absorbed, solid, ticks,
// creative category, handle and, for tiles made from another, its id (its
// destroy time, resistance and sound then come from that tile).
struct Row {
    // Index into Tile::tiles and the arrays beside it, and also the id of the tile's item. It must
    // be unique, because _row returns the first match.
    int id;
    // Written without the "tile." prefix, which the test adds. An empty name stands for an empty
    // descriptionId, not for the bare prefix; 95 and 255 are such rows. Names may repeat, as 8 and
    // 9 do with "water".
    const char* name;
    int material;
    // Unset on rows with a base, whose time comes from there, and also on 115 and 255, which are
    // then expected to have 0.
    float destroyTime;
    // The argument for setExplodeable, not the stored resistance, which is three times as large:
    // 10 here means 30 in the tile. Unset means that the resistance follows from the destroy time.
    float explodeable;
    // Null on the rows with a base and only there, because _expected takes the sound from the base
    // row. The tiles are compared by the address of the sound object, not by its contents.
    const Tile::SoundType* sound;
    int light;
    // This cannot be derived from `solid`. Solid rows all absorb 15, but 10, 11, 95 and 174 absorb
    // 15 too without being solid.
    int absorbs;
    bool solid;
    // This does not follow from the kind of tile: still water (9) does not tick while still lava
    // (11) does, and redstone ore ticks only in its lit form (74).
    bool ticks;
    // The item of a row that is missing from the table in ItemForms must report this same number.
    // 0 occurs only on 95, 97 and 255.
    int category;
    // The address of the static pointer and not its value: the table can be built before
    // registration has filled the pointers, and the test reads through it afterwards. Null where
    // no handle is checked, as for 247 and 255.
    Tile** handle;
    // 0 means no base, which is unambiguous because id 0 is air and holds no tile. Any other value
    // needs a row of its own in kRows.
    int baseId;
};

// A tile that is added, removed or changed in the registry needs the same change here. An id
// without a row is not skipped by the tests: it is expected to be a placeholder with the
// info_update name and no item. A row with a base leaves time, explodeable and sound open; 67, for
// example, takes them from 4 and ends with time 2 and resistance 30.
const Row kRows[] = {
    {1, "stone", 3, 1.5f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::stone, 0},
    {2, "grass", 1, 0.6f, kNone, &Tile::soundTypeGrass, 0, 15, true, true, 1, &Tile::grass, 0},
    {3, "dirt", 1, 0.5f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::dirt, 0},
    {4, "stonebrick", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::cobblestone, 0},
    {5, "wood", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 15, true, false, 1, &Tile::planks, 0},
    {6, "sapling", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::sapling, 0},
    {7, "bedrock", 3, -1.0f, 6000000.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::bedrock, 0},
    {8, "water", 5, 100.0f, kNone, &Tile::soundTypeDefault, 0, 3, false, true, 1, &Tile::flowingWater, 0},
    {9, "water", 5, 100.0f, kNone, &Tile::soundTypeDefault, 0, 3, false, false, 1, &Tile::stillWater, 0},
    {10, "lava", 6, 100.0f, kNone, &Tile::soundTypeDefault, 15, 15, false, true, 1, &Tile::flowingLava, 0},
    {11, "lava", 6, 100.0f, kNone, &Tile::soundTypeDefault, 15, 15, false, true, 1, &Tile::stillLava, 0},
    {12, "sand", 14, 0.5f, kNone, &Tile::soundTypeSand, 0, 15, true, false, 1, &Tile::sand, 0},
    {13, "gravel", 14, 0.6f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::gravel, 0},
    {14, "oreGold", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::goldOre, 0},
    {15, "oreIron", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::ironOre, 0},
    {16, "oreCoal", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::coalOre, 0},
    {17, "log", 2, 2.0f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 1, &Tile::log, 0},
    {18, "leaves", 7, 0.2f, kNone, &Tile::soundTypeGrass, 0, 1, false, true, 2, &Tile::leaves, 0},
    {19, "sponge.dry", 1, 0.6f, kNone, &Tile::soundTypeGrass, 0, 15, true, false, 2, &Tile::sponge, 0},
    {20, "glass", 16, 0.3f, kNone, &Tile::soundTypeGlass, 0, 0, false, false, 2, &Tile::glass, 0},
    {21, "oreLapis", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::lapisOre, 0},
    {22, "blockLapis", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 2, &Tile::lapisBlock, 0},
    {24, "sandStone", 3, 0.8f, kNone, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::sandStone, 0},
    {26, "bed", 12, 0.2f, kNone, &Tile::soundTypeDefault, 0, 0, false, false, 2, &Tile::bed, 0},
    {27, "goldenRail", 15, 0.7f, kNone, &Tile::soundTypeMetal, 0, 0, false, false, 3, &Tile::goldenRail, 0},
    {30, "web", 27, 4.0f, kNone, &Tile::soundTypeDefault, 0, 1, false, false, 2, &Tile::web, 0},
    {31, "tallgrass", 9, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::tallGrass, 0},
    {32, "deadbush", 9, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::deadBush, 0},
    {35, "cloth", 11, 0.8f, kNone, &Tile::soundTypeCloth, 0, 15, true, false, 2, &Tile::wool, 0},
    {37, "flower1", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::flower1, 0},
    {38, "flower2", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::flower2, 0},
    {39, "mushroom", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::brownMushroom, 0},
    {40, "mushroom", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::redMushroom, 0},
    {41, "blockGold", 4, 3.0f, 10.0f, &Tile::soundTypeMetal, 0, 15, true, false, 2, &Tile::goldBlock, 0},
    {42, "blockIron", 4, 5.0f, 10.0f, &Tile::soundTypeMetal, 0, 15, true, false, 2, &Tile::ironBlock, 0},
    {43, "stoneSlab", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::stoneSlabFull, 0},
    {44, "stoneSlab", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 0, false, false, 1, &Tile::stoneSlab, 0},
    {45, "brick", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::brick, 0},
    {46, "tnt", 17, 0.0f, kNone, &Tile::soundTypeGrass, 0, 15, true, false, 3, &Tile::tnt, 0},
    {47, "bookshelf", 2, 1.5f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::bookshelf, 0},
    {48, "stoneMoss", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::mossyCobblestone,
     0},
    {49, "obsidian", 3, 10.0f, 2000.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::obsidian, 0},
    {50, "torch", 15, 0.0f, kNone, &Tile::soundTypeWood, 14, 0, false, true, 3, &Tile::torch, 0},
    {51, "fire", 13, 0.0f, kNone, &Tile::soundTypeWood, 15, 0, false, true, 1, &Tile::fire, 0},
    {52, "mobSpawner", 3, 5.0f, kNone, &Tile::soundTypeMetal, 3, 0, false, false, 2, &Tile::mobSpawner, 0},
    {53, "stairsWood", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::woodStairs, 5},
    {54, "chest", 2, 2.5f, kNone, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::chest, 0},
    {56, "oreDiamond", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::diamondOre, 0},
    {57, "blockDiamond", 4, 5.0f, 10.0f, &Tile::soundTypeMetal, 0, 15, true, false, 2, &Tile::diamondBlock,
     0},
    {58, "workbench", 2, 2.5f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::workbench, 0},
    {59, "crops", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 4, &Tile::crops, 0},
    {60, "farmland", 1, 0.6f, kNone, &Tile::soundTypeGravel, 0, 0, false, true, 1, &Tile::farmland, 0},
    {61, "furnace", 3, 3.5f, kNone, &Tile::soundTypeStone, 0, 15, true, false, 2, &Tile::furnace, 0},
    {62, "furnace", 3, 3.5f, kNone, &Tile::soundTypeStone, 13, 15, true, false, 2, &Tile::litFurnace, 0},
    {63, "sign", 2, 1.0f, kNone, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::sign, 0},
    {64, "doorOak", 2, 3.0f, kNone, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::woodDoor, 0},
    {65, "ladder", 15, 0.4f, kNone, &Tile::soundTypeLadder, 0, 0, false, false, 2, &Tile::ladder, 0},
    {66, "rail", 15, 0.7f, kNone, &Tile::soundTypeMetal, 0, 0, false, false, 3, &Tile::rail, 0},
    {67, "stairsStone", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::stoneStairs, 4},
    {68, "sign", 2, 1.0f, kNone, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::wallSign, 0},
    {71, "doorIron", 4, 5.0f, kNone, &Tile::soundTypeMetal, 0, 0, false, false, 2, &Tile::ironDoor, 0},
    {73, "oreRedstone", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::redstoneOre, 0},
    {74, "oreRedstone", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 9, 15, true, true, 2, &Tile::litRedstoneOre, 0},
    {78, "snow", 20, 0.1f, kNone, &Tile::soundTypeCloth, 0, 0, false, true, 2, &Tile::topSnow, 0},
    {79, "ice", 19, 0.5f, kNone, &Tile::soundTypeGlass, 0, 3, false, true, 1, &Tile::ice, 0},
    {80, "snow", 21, 0.2f, kNone, &Tile::soundTypeCloth, 0, 15, true, true, 1, &Tile::snow, 0},
    {81, "cactus", 22, 0.4f, kNone, &Tile::soundTypeCloth, 0, 0, false, true, 2, &Tile::cactus, 0},
    {82, "clay", 23, 0.6f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::clay, 0},
    {83, "reeds", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::reeds, 0},
    {85, "fence", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::fence, 0},
    {86, "pumpkin", 24, 1.0f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::pumpkin, 0},
    {87, "hellrock", 3, 0.4f, kNone, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::netherrack, 0},
    {88, "hellsand", 14, 0.5f, kNone, &Tile::soundTypeSand, 0, 15, true, false, 1, &Tile::soulSand, 0},
    {89, "lightgem", 16, 0.3f, kNone, &Tile::soundTypeGlass, 15, 15, true, false, 2, &Tile::glowstone, 0},
    {90, "portal", 25, -1.0f, kNone, &Tile::soundTypeGlass, 11, 0, false, true, 2, &Tile::portal, 0},
    {91, "litpumpkin", 24, 1.0f, kNone, &Tile::soundTypeWood, 15, 15, true, false, 2, &Tile::litPumpkin, 0},
    {92, "cake", 26, 0.5f, kNone, &Tile::soundTypeCloth, 0, 0, false, false, 2, &Tile::cake, 0},
    {95, "", 3, -1.0f, 6000000.0f, &Tile::soundTypeDefault, 0, 15, false, false, 0, &Tile::invisible, 0},
    {96, "trapdoor", 2, 3.0f, kNone, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::trapdoor, 0},
    {97, "monsterStoneEgg", 23, 0.75f, kNone, &Tile::soundTypeDefault, 0, 15, true, false, 0,
     &Tile::monsterEgg, 0},
    {98, "stonebricksmooth", 3, 1.5f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::stoneBrick,
     0},
    {99, "mushroom", 2, 0.2f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::brownMushroomBlock,
     0},
    {100, "mushroom", 2, 0.2f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::redMushroomBlock,
     0},
    {101, "fenceIron", 4, 5.0f, 10.0f, &Tile::soundTypeMetal, 0, 0, false, false, 2, &Tile::ironFence, 0},
    {102, "thinGlass", 16, 0.3f, kNone, &Tile::soundTypeGlass, 0, 0, false, false, 2, &Tile::thinGlass, 0},
    {103, "melon", 24, 1.0f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 2, &Tile::melon, 0},
    {104, "pumpkinStem", 8, 0.0f, kNone, &Tile::soundTypeWood, 0, 0, false, true, 2, &Tile::pumpkinStem, 0},
    {105, "pumpkinStem", 8, 0.0f, kNone, &Tile::soundTypeWood, 0, 0, false, true, 2, &Tile::melonStem, 0},
    {106, "vine", 9, 0.2f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::vine, 0},
    {107, "fenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::fenceGate, 0},
    {108, "stairsBrick", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::brickStairs, 45},
    {109, "stairsStoneBrickSmooth", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::stoneBrickStairs,
     98},
    {110, "mycel", 1, 0.6f, kNone, &Tile::soundTypeGrass, 0, 15, true, true, 1, &Tile::mycelium, 0},
    {111, "waterlily", 8, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::waterLily, 0},
    {112, "netherBrick", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::netherBrick, 0},
    {113, "netherFence", 3, 2.0f, 10.0f, &Tile::soundTypeStone, 0, 0, false, false, 2, &Tile::netherFence, 0},
    {114, "stairsNetherBrick", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::netherBrickStairs,
     112},
    {115, "netherStalk", 8, kNone, kNone, &Tile::soundTypeDefault, 0, 0, false, true, 1, &Tile::netherWart,
     0},
    {117, "brewingStand", 4, 0.5f, kNone, &Tile::soundTypeStone, 0, 0, false, false, 2, &Tile::brewingStand,
     0},
    {120, "endPortalFrame", 3, -1.0f, 6000000.0f, &Tile::soundTypeDefault, 0, 0, false, false, 2,
     &Tile::endPortalFrame, 0},
    {121, "whiteStone", 3, 3.0f, 15.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::endStone, 0},
    {126, "cake", 26, 0.5f, kNone, &Tile::soundTypeCloth, 0, 0, false, false, 3, &Tile::secondCake, 0},
    {127, "cocoa", 8, 0.2f, 5.0f, &Tile::soundTypeWood, 0, 0, false, true, 2, &Tile::cocoa, 0},
    {128, "stairsSandStone", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::sandStoneStairs, 24},
    {129, "oreEmerald", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::emeraldOre, 0},
    {133, "blockEmerald", 4, 5.0f, 10.0f, &Tile::soundTypeMetal, 0, 15, true, false, 2, &Tile::emeraldBlock,
     0},
    {134, "stairsWoodSpruce", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::spruceStairs, 5},
    {135, "stairsWoodBirch", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::birchStairs, 5},
    {136, "stairsWoodJungle", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::jungleStairs, 5},
    {139, "cobbleWall", 3, kNone, kNone, nullptr, 0, 0, false, false, 2, &Tile::cobbleWall, 4},
    {140, "flowerPot", 15, 0.0f, kNone, &Tile::soundTypeDefault, 0, 0, false, false, 2, &Tile::flowerPot, 0},
    {141, "carrots", 8, 0.0f, kNone, &Tile::soundTypeDefault, 0, 0, false, true, 2, &Tile::carrots, 0},
    {142, "potatoes", 8, 0.0f, kNone, &Tile::soundTypeDefault, 0, 0, false, true, 2, &Tile::potatoes, 0},
    {144, "skull", 15, 1.0f, kNone, &Tile::soundTypeStone, 0, 0, false, false, 2, &Tile::skull, 0},
    {145, "anvil", 4, 5.0f, 2000.0f, &Tile::soundTypeMetal, 0, 0, false, false, 2, &Tile::anvil, 0},
    {152, "blockRedstone", 4, 5.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 2, &Tile::redstoneBlock,
     0},
    {153, "netherquartz", 3, 3.0f, 5.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::quartzOre, 0},
    {155, "quartzBlock", 3, 0.8f, kNone, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::quartzBlock, 0},
    {156, "stairsQuartz", 3, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::quartzStairs, 155},
    {157, "woodSlab", 2, 2.0f, 10.0f, &Tile::soundTypeWood, 0, 15, true, false, 1, &Tile::woodSlabFull, 0},
    {158, "woodSlab", 2, 2.0f, 10.0f, &Tile::soundTypeWood, 0, 0, false, false, 1, &Tile::woodSlab, 0},
    {159, "clayHardenedStained", 3, 1.25f, 7.0f, &Tile::soundTypeStone, 0, 15, true, false, 1,
     &Tile::stainedClay, 0},
    {161, "leaves", 7, 0.2f, kNone, &Tile::soundTypeGrass, 0, 1, false, true, 2, &Tile::leaves2, 0},
    {162, "log", 2, 2.0f, kNone, &Tile::soundTypeWood, 0, 15, true, false, 1, &Tile::log2, 0},
    {163, "stairsWoodAcacia", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::acaciaStairs, 5},
    {164, "stairsWoodDarkOak", 2, kNone, kNone, nullptr, 0, 0, false, false, 1, &Tile::darkOakStairs, 5},
    {170, "hayBlock", 1, 0.5f, kNone, &Tile::soundTypeGrass, 0, 15, true, false, 2, &Tile::hayBlock, 0},
    {171, "woolCarpet", 11, 0.1f, kNone, &Tile::soundTypeCloth, 0, 0, false, true, 2, &Tile::woolCarpet, 0},
    {172, "clayHardened", 3, 1.25f, 7.0f, &Tile::soundTypeStone, 0, 15, true, false, 1, &Tile::hardenedClay,
     0},
    {173, "blockCoal", 4, 5.0f, 10.0f, &Tile::soundTypeStone, 0, 15, true, false, 2, &Tile::coalBlock, 0},
    {174, "icePacked", 19, 0.5f, kNone, &Tile::soundTypeGlass, 0, 15, false, false, 1, &Tile::packedIce, 0},
    {175, "doublePlant", 9, 0.0f, kNone, &Tile::soundTypeGrass, 0, 0, false, true, 2, &Tile::doublePlant, 0},
    {183, "spruceFenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2,
     &Tile::spruceFenceGate, 0},
    {184, "birchFenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2, &Tile::birchFenceGate,
     0},
    {185, "jungleFenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2,
     &Tile::jungleFenceGate, 0},
    {186, "darkOakFenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2,
     &Tile::darkOakFenceGate, 0},
    {187, "acaciaFenceGate", 2, 2.0f, 5.0f, &Tile::soundTypeWood, 0, 0, false, false, 2,
     &Tile::acaciaFenceGate, 0},
    {198, "grassPath", 1, 0.65f, kNone, &Tile::soundTypeGrass, 0, 0, false, false, 2, &Tile::grassPath, 0},
    {243, "dirt.podzol", 1, 0.5f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::podzol, 0},
    {244, "beetroot", 8, 0.0f, kNone, &Tile::soundTypeDefault, 0, 0, false, true, 2, &Tile::beetroot, 0},
    {245, "stonecutter", 3, 2.5f, kNone, &Tile::soundTypeStone, 0, 15, true, false, 2, &Tile::stonecutter, 0},
    {246, "glowingobsidian", 3, 10.0f, 2000.0f, &Tile::soundTypeStone, 13, 15, true, false, 2,
     &Tile::glowingObsidian, 0},
    {247, "netherreactor", 4, 3.0f, kNone, &Tile::soundTypeMetal, 0, 15, true, false, 2, nullptr, 0},
    {248, "info_update", 1, 1.0f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::infoUpdate, 0},
    {249, "info_update", 1, 1.0f, kNone, &Tile::soundTypeGravel, 0, 15, true, false, 1, &Tile::infoUpdate2,
     0},
    {255, "", 1, kNone, kNone, &Tile::soundTypeDefault, 0, 15, true, false, 0, nullptr, 0},
};

// A linear search is enough for a table of this size. The null result has a meaning of its own:
// the placeholder test uses it to recognise ids that were never registered as real tiles.
const Row* _row(int id) {
    for (const Row& r : kRows) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

// The three values that a tile made from another takes over from its base, in the form in which
// the tile stores them. They are kept apart from Row because a row holds the setter arguments
// instead.
struct Expected {
    float destroyTime;
    float resistance;
    const Tile::SoundType* sound;
};

// Destroy time and stored resistance follow the setter rules: setDestroyTime
// first, then setExplodeable; tiles made from a base take the base's time
// and a third of its resistance through the same setters.
Expected _expected(const Row& r) {
    if (r.baseId != 0) {
        // The row of the base is dereferenced unchecked, so a baseId without a row would crash
        // here. The recursion ends after one step, since the bases used (4, 5, 24, 45, 98, 112 and
        // 155) have no base themselves; two rows naming each other would never end.
        const Expected base = _expected(*_row(r.baseId));
        // Dividing by 3 and multiplying by 3 looks idle, but it repeats the float operations of
        // the setter path. The test compares with exact equality, so a rounding difference in the
        // last bit would matter.
        return {base.destroyTime, base.resistance / 3.0f * 3.0f, base.sound};
    }
    const float time = std::isnan(r.destroyTime) ? 0.0f : r.destroyTime;
    // Setting the destroy time gives a resistance of five times that time, but not less than 0.
    // Dirt with 0.5 gets 2.5, and the portal with -1 gets 0 instead of -5.
    float resistance = std::max(0.0f, time * 5.0f);
    if (!std::isnan(r.explodeable)) {
        // The explicit value replaces the one derived from the time and is not added to it. Planks
        // go from 2 * 5 = 10 to 5 * 3 = 15, and bedrock goes from 0 to 18000000.
        resistance = r.explodeable * 3.0f;
    }
    return {time, resistance, r.sound};
}

class TileRegistryTest : public testing::Test {
protected:
    // The tests read global tables and handles that registration fills, so it has to run before
    // the body of each test. Here it stands in one place instead of at the top of each test.
    void SetUp() override { TileTestEnvironment::registerTiles(); }
};

} // namespace

TEST_F(TileRegistryTest, EveryRegisteredTile) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.id);
        const Tile* tile = Tile::tiles[r.id];
        // An ASSERT leaves the whole test, so a missing tile also ends the check of the rows after
        // it. That is needed because the lines below dereference the pointer; the EXPECT lines
        // carry on and report several differences in one run.
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->id, r.id);
        EXPECT_EQ(tile->descriptionId, *r.name != '\0' ? std::string("tile.") + r.name : std::string());
        EXPECT_EQ(tile->material, Material::byIndex(r.material));
        const Expected e = _expected(r);
        // Exact comparison of floats is fine here because _expected performs the same operations
        // on the same literals as the setters. Changing the order of the arithmetic on either side
        // could break the equality.
        EXPECT_EQ(tile->destroyTime, e.destroyTime);
        EXPECT_EQ(tile->explosionResistance, e.resistance);
        EXPECT_EQ(tile->soundType, e.sound);
        EXPECT_EQ(Tile::lightEmission[r.id], r.light);
        EXPECT_EQ(Tile::lightBlock[r.id], r.absorbs);
        // Solidity is checked twice, once in the array indexed by id and once through the method,
        // so the two ways of asking cannot drift apart.
        EXPECT_EQ(Tile::solid[r.id] != 0, r.solid);
        EXPECT_EQ(tile->isSolid(), r.solid);
        EXPECT_EQ(Tile::shouldTick[r.id] != 0, r.ticks);
        EXPECT_EQ(tile->creativeCategory, r.category);
        // Where there is a handle, it must be the very object in the table. A handle that points
        // to a second tile with equal properties would fail.
        if (r.handle != nullptr) {
            EXPECT_EQ(*r.handle, tile);
        }
    }
}

TEST_F(TileRegistryTest, EveryIdButAirHoldsATileAndTheRestArePlaceholders) {
    EXPECT_EQ(Tile::tiles[0], nullptr);
    EXPECT_EQ(Tile::translucency[0], 1.0f);
    // The loop starts at 1 because slot 0 is the only one allowed to be null.
    for (int id = 1; id < Tile::kTileCount; ++id) {
        SCOPED_TRACE(id);
        const Tile* tile = Tile::tiles[id];
        ASSERT_NE(tile, nullptr);
        // Ids with a row have their own test. What remains are the gaps in the table, such as 23
        // or 25.
        if (_row(id) != nullptr) {
            continue;
        }
        // typeid on the dereferenced pointer gives the exact dynamic class, so an instance of any
        // class derived from Tile fails here. A dynamic_cast would let it through.
        EXPECT_EQ(typeid(*tile), typeid(Tile));
        EXPECT_EQ(tile->descriptionId, "tile.info_update");
        EXPECT_EQ(tile->material, Material::air);
        EXPECT_EQ(tile->destroyTime, 0.0f);
        EXPECT_EQ(tile->soundType, &Tile::soundTypeGravel);
        EXPECT_EQ(tile->creativeCategory, 1);
        EXPECT_EQ(Tile::shouldTick[id], 0);
        EXPECT_EQ(Item::items[id], nullptr) << "placeholders have no item form";
    }
    // The name is the descriptionId with ".name" behind it. Tile 255 has an empty descriptionId,
    // so only the suffix is left.
    EXPECT_EQ(Tile::tiles[255]->getName(), ".name");
}

// The chunk writes tiles without removal or placement work by this table:
// it must name exactly the ids whose tile neither emits light nor carries a
// tile entity, whichever way the tile registered.
TEST_F(TileRegistryTest, ThePlainTableNamesTilesWithoutLightOrTileEntity) {
    for (int id = 0; id < Tile::kTileCount; ++id) {
        SCOPED_TRACE(id);
        const Tile* tile = Tile::tiles[id];
        // An empty slot counts as having no tile entity. The null test stands first in the
        // brackets, so the slot for air is never dereferenced, and with light 0 air comes out as
        // plain.
        const bool plain = Tile::lightEmission[id] == 0 && (tile == nullptr || tile->tileEntityType == 0);
        EXPECT_EQ(Tile::plain[id], plain ? 1 : 0);
    }
    // The loop above takes its expectation from the registry's own fields and would agree with
    // them even if they were wrong, while these cases are fixed by hand. They cover both reasons
    // to be excluded: the torch and glowstone emit light, the chest has a tile entity, and the lit
    // furnace has both.
    const struct {
        const Tile* tile;
        uint8_t plain;
    } cases[] = {{Tile::stone, 1},      {Tile::torch, 0},     {Tile::chest, 0}, {Tile::furnace, 0},
                 {Tile::litFurnace, 0}, {Tile::glowstone, 0}, {Tile::sand, 1}};
    for (const auto& c : cases) {
        ASSERT_NE(c.tile, nullptr);
        EXPECT_EQ(Tile::plain[c.tile->id], c.plain) << c.tile->descriptionId;
    }
    EXPECT_EQ(Tile::plain[0], 1) << "air";
}

TEST_F(TileRegistryTest, ItemForms) {
    // Maps an id to the exact class of its item and the item's creative category. The class is
    // held as a pointer because std::type_info cannot be copied; the objects that typeid refers to
    // last until the program ends, so the pointers stay valid. An id missing here is expected to
    // have a plain TileItem.
    const std::map<int, std::pair<const std::type_info*, int>> forms = {
        {1, {&typeid(AuxDataTileItem), 1}},      {3, {&typeid(AuxDataTileItem), 1}},
        {12, {&typeid(AuxDataTileItem), 1}},     {159, {&typeid(AuxDataTileItem), 1}},
        {35, {&typeid(ClothTileItem), 2}},       {171, {&typeid(ClothTileItem), 2}},
        {17, {&typeid(AuxDataTileItem), 1}},     {85, {&typeid(AuxDataTileItem), 2}},
        {98, {&typeid(AuxDataTileItem), 1}},     {44, {&typeid(StoneSlabTileItem), 1}},
        {6, {&typeid(SaplingTileItem), 2}},      {18, {&typeid(LeafTileItem), 2}},
        {161, {&typeid(LeafTileItem), 2}},       {24, {&typeid(AuxDataTileItem), 1}},
        {158, {&typeid(WoodSlabTile::Item), 1}}, {37, {&typeid(AuxDataTileItem), 2}},
        {38, {&typeid(AuxDataTileItem), 2}},     {175, {&typeid(AuxDataTileItem), 2}},
        {111, {&typeid(WaterLilyTileItem), 2}},  {78, {&typeid(TopSnowTileItem), 2}},
        {5, {&typeid(AuxDataTileItem), 1}},      {155, {&typeid(AuxDataTileItem), 1}},
        {139, {&typeid(AuxDataTileItem), 2}},    {31, {&typeid(AuxDataTileItem), 2}},
        {140, {&typeid(AuxDataTileItem), 2}},    {99, {&typeid(AuxDataTileItem), 2}},
        {100, {&typeid(AuxDataTileItem), 2}},    {162, {&typeid(AuxDataTileItem), 1}},
        {120, {&typeid(AuxDataTileItem), 2}},    {145, {&typeid(AuxDataTileItem), 2}},
        {117, {&typeid(TileItem), 2}},
    };
    // The names are spot checks: the loop below does not look at the descriptionId of items in the
    // table.
    EXPECT_EQ(Item::items[35]->descriptionId, "item.cloth");
    EXPECT_EQ(Item::items[139]->descriptionId, "item.cobbleWall.normal");
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.id);
        const Item* item = Item::items[r.id];
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, r.id);
        const auto form = forms.find(r.id);
        // Being listed also exempts an item from the checks in the else branch. That is why 117
        // has an entry although it is a plain TileItem: its descriptionId is not required to be
        // empty.
        if (form != forms.end()) {
            EXPECT_EQ(typeid(*item), *form->second.first);
            EXPECT_EQ(item->creativeCategory, form->second.second);
        } else {
            EXPECT_EQ(typeid(*item), typeid(TileItem));
            EXPECT_EQ(item->creativeCategory, Tile::tiles[r.id]->creativeCategory);
            EXPECT_EQ(item->descriptionId, "");
        }
        // Items of the other classes use their data to tell variants apart, so they must stack by
        // data and must not treat it as wear. The water lily item has a class of its own but is
        // left out of this rule.
        if (typeid(*item) != typeid(TileItem) && typeid(*item) != typeid(WaterLilyTileItem)) {
            EXPECT_TRUE(item->stackedByData);
            EXPECT_EQ(item->maxDamage, 0);
        }
    }
    EXPECT_EQ(Item::items[0], nullptr);
}

TEST_F(TileRegistryTest, IsotropicFacesAndTranslucency) {
    // The values are bit masks: 255 sets all eight bits and 3 only the lowest two. An id that is
    // not listed must have 0, and that includes the placeholders and also 10, although 11 is
    // listed.
    const std::map<int, int> isotropic = {
        {3, 255},  {11, 255}, {12, 255}, {19, 255},  {49, 255},  {78, 255}, {80, 255},
        {82, 255}, {87, 255}, {89, 255}, {173, 255}, {246, 255}, {2, 3},    {18, 3},
        {161, 3},  {24, 3},   {46, 3},   {110, 3},   {198, 3},   {243, 3},
    };
    for (int id = 1; id < Tile::kTileCount; ++id) {
        SCOPED_TRACE(id);
        const Tile* tile = Tile::tiles[id];
        const auto* stairs = dynamic_cast<const StairTile*>(tile);
        // Stairs are compared with the tile they are made from and then skipped, so they need no
        // entry in the map.
        if (stairs != nullptr) {
            EXPECT_EQ(tile->isotropicFaces, stairs->baseTile->isotropicFaces);
            continue;
        }
        const auto found = isotropic.find(id);
        EXPECT_EQ(tile->isotropicFaces, found != isotropic.end() ? found->second : 0);
    }
    // The stairs in kRows have bases with mask 0, apart from these, whose base is 24 with mask 3.
    // Without this line the comparison in the loop could pass on zeros alone.
    EXPECT_EQ(Tile::tiles[128]->isotropicFaces, 3) << "sandstone stairs";

    struct Case {
        int id;
        float translucency;
    };
    // Id 23 has no row in kRows, so it is a placeholder made of Material::air, and it expects 1
    // just as id 0 does. The negative value of 145 is compared as it stands, so nothing may clamp
    // it to the range 0 to 1 on the way.
    const Case cases[] = {
        {18, 0.5f}, // leaves: the material's value
        {85, 0.8f}, // fence: wood raised to 0.8 for its shape
        {81, 0.5f}, // cactus: shape 13 keeps the material's
        {1, 0.0f},  {20, 1.0f}, {96, 0.8f}, {140, 0.5f}, {171, 0.89f}, {54, 0.5f}, {145, -1.0f}, {23, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tile::translucency[c.id], c.translucency) << c.id;
    }
}

TEST_F(TileRegistryTest, ConstructorEffects) {
    // Fields of the tile object that kRows does not cover. A tileEntityType of 0 means that the
    // tile has none, which is also how the plain table reads it.
    struct Case {
        int id;
        int renderShape;
        int tileKind;
        int tileEntityType;
        bool canBeBuiltOver;
        bool heavy;
        float thickness;
    };
    // A sample of ids, not the full registry. The furnaces 61 and 62 share tile entity type 1 and
    // the signs 63 and 68 share type 4, while types 2, 3 and 5 to 8 belong to one id each. Only 78
    // is both heavy and open to being built over.
    const Case cases[] = {
        {8, 4, 11, 0, true, false, 0.0f},     {11, 4, 11, 0, true, false, 0.0f},
        {12, 0, 0, 0, false, true, 0.0f},     {13, 0, 0, 0, false, true, 0.0f},
        {18, 0, 6, 0, false, false, 0.0f},    {44, 67, 2, 0, false, false, 0.0f},
        {43, 0, 0, 0, false, false, 0.0f},    {53, 10, 1, 0, false, false, 0.0f},
        {54, 22, 0, 2, false, false, 0.0f},   {61, 0, 0, 1, false, false, 0.0f},
        {62, 0, 0, 1, false, false, 0.0f},    {247, 0, 0, 3, false, false, 0.0f},
        {63, -1, 0, 4, false, false, 0.0f},   {68, -1, 0, 4, false, false, 0.0f},
        {52, 0, 0, 5, false, false, 0.0f},    {144, -1, 0, 6, false, false, 0.0f},
        {140, 42, 0, 7, false, false, 0.0f},  {117, 25, 0, 8, false, false, 0.0f},
        {31, 65, 0, 0, true, false, 0.0f},    {175, 66, 0, 0, true, false, 0.0f},
        {106, 20, 0, 0, true, false, 0.0f},   {51, 3, 0, 0, true, false, 0.0f},
        {78, 68, 4, 0, true, true, 0.13f},    {145, 43, 14, 0, false, true, 0.0f},
        {66, 9, 0, 0, false, false, 0.07f},   {27, 9, 0, 0, false, false, 0.07f},
        {171, 0, 10, 0, false, false, 0.07f}, {64, 7, 12, 0, false, false, 0.0f},
        {90, 0, 13, 0, false, false, 0.0f},   {101, 18, 8, 0, false, false, 0.0f},
        {85, 11, 9, 0, false, false, 0.0f},   {139, 32, 9, 0, false, false, 0.0f},
        {107, 21, 5, 0, false, false, 0.0f},  {20, 0, 7, 0, false, false, 0.0f},
        {17, 31, 0, 0, false, false, 0.0f},   {170, 31, 0, 0, false, false, 0.0f},
        {95, -1, 0, 0, false, false, 0.0f},   {59, 6, 0, 0, false, false, 0.0f},
        {37, 65, 0, 0, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Tile* tile = Tile::tiles[c.id];
        EXPECT_EQ(tile->renderShape, c.renderShape);
        EXPECT_EQ(tile->tileKind, c.tileKind);
        EXPECT_EQ(tile->tileEntityType, c.tileEntityType);
        EXPECT_EQ(tile->canBeBuiltOver, c.canBeBuiltOver);
        EXPECT_EQ(tile->heavy, c.heavy);
        EXPECT_EQ(tile->thickness, c.thickness);
    }
    EXPECT_EQ(Tile::ice->friction, 0.98f);
    EXPECT_EQ(Tile::packedIce->friction, 0.98f);
    EXPECT_TRUE(Tile::flowingWater->reactsDuringInstantTicking);
    EXPECT_FALSE(Tile::stone->reactsDuringInstantTicking);
}

TEST_F(TileRegistryTest, SnowCoversTheSmallPlants) {
    for (int id = 0; id < Tile::kTileCount; ++id) {
        // The id alone decides: the data value is 5 for each id asked. Dead bush (32) and double
        // plant (175) are not covered although tall grass (31) is.
        const bool covered = id == 31 || id == 37 || id == 38 || id == 39 || id == 40;
        EXPECT_EQ(TopSnowTile::isRecoverableTile(FullTile(static_cast<TileID>(id), 5)), covered) << id;
    }
}

TEST_F(TileRegistryTest, TexturesComeFromTheAtlas) {
    // Every tile constructor names textures of terrain.meta: none got the
    // empty fallback texture where its class takes one by name. (Stone
    // bricks keep only their variants: their own texture stays empty.)
    const int named[] = {1, 4, 7, 12, 14, 19, 20, 35, 41, 45, 50, 51, 52, 65, 87, 88, 89, 248};
    for (int id : named) {
        // A real atlas texture has an index of 0 or more, and -1 marks the empty fallback. A
        // misspelt texture name in a constructor would therefore show up here.
        EXPECT_GE(Tile::tiles[id]->texture.index, 0) << id;
    }
    EXPECT_EQ(Tile::tiles[255]->texture.index, -1) << "made without a texture";
    EXPECT_EQ(Tile::tiles[98]->texture.index, -1);
    // Id 23 stands for the placeholders and 248 is the registered info_update tile; the two must
    // look the same.
    EXPECT_EQ(Tile::tiles[23]->texture, Tile::tiles[248]->texture) << "placeholders show missing_tile";
}
