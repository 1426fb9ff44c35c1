/*
 * Tests the lake feature, which carves a box 16 wide and 8 high out of solid ground and fills its
 * lower half with liquid. The box starts 4 below the given y, and its size shows in the bounds on
 * the changed positions. One test covers the split between liquid and air, one the refusals, which
 * must leave the world untouched, and one the stone that lines a lava lake.
 */
#include "world/level/levelgen/feature/LakeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kDirt = 3;
constexpr TileID kStillWater = 9;
constexpr TileID kStillLava = 11;

TEST(LakeFeatureTest, AWaterLakeFillsItsLowerHalfAndLeavesItsUpperHalfAir) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        FeatureWorld world(1);
        world.fill({-16, 1, -16}, {31, 80, 31}, FullTile(kStone, 0));
        world.snapshot();
        Random random(seed);
        ASSERT_TRUE(LakeFeature(kStillWater).place(*world.region, 8, 70, 8, random));
        int32_t water = 0;
        for (const FeatureWorld::Change& change : world.changes()) {
            // A start at y 70 puts the box at y 66 to 73, with liquid up to 69 and air from 70. In
            // x it runs from 8 - 8 = 0 to 15.
            EXPECT_GE(change.pos.y, 66);
            EXPECT_LE(change.pos.y, 73);
            if (change.tile.id == kStillWater) {
                ++water;
                EXPECT_LE(change.pos.y, 69) << "the upper half is air";
            } else {
                EXPECT_EQ(change.tile.id, 0);
            }
            EXPECT_GE(change.pos.x, 0);
            EXPECT_LE(change.pos.x, 15);
        }
        EXPECT_GT(water, 0);
    }
}

TEST(LakeFeatureTest, LiquidOnTheUpperShellOrAirOnTheLowerShellRefusesTheWholeLake) {
    for (uint32_t seed : {4u, 5u}) {
        FeatureWorld world(1);
        world.fill({-16, 1, -16}, {31, 69, 31}, FullTile(kStone, 0));
        // Water lies from y 70, inside the upper half of a box that starts at 69 - 4 = 65, so the
        // shell test meets liquid there.
        world.fill({-16, 70, -16}, {31, 73, 31}, FullTile(kStillWater, 0));
        world.snapshot();
        Random random(seed);
        const Random before = random;
        EXPECT_FALSE(LakeFeature(kStillWater).place(*world.region, 8, 69, 8, random));
        EXPECT_TRUE(world.changes().empty());
        // The first draw gives 4 to 7 spheres and each sphere takes six more, so a refused lake
        // uses 25 to 43 draws. The copy is needed because before is const and drawing changes a
        // generator.
        const int spheres = static_cast<int>(Random(before)._genRandInt32() & 3u) + 4;
        EXPECT_EQ(drawsBetween(before, random), 1 + 6 * spheres) << "only the spheres' draws";
    }
    // Air all the way down: the box sinks to y -4 and its lower shell is air.
    FeatureWorld empty(1);
    empty.snapshot();
    Random random(6u);
    EXPECT_FALSE(LakeFeature(kStillWater).place(*empty.region, 8, 90, 8, random));
    EXPECT_TRUE(empty.changes().empty());
}

TEST(LakeFeatureTest, ALavaLakeRimsItsShellWithStone) {
    FeatureWorld world(1);
    // The ground is dirt, so any stone found later was written by the lake itself.
    world.fill({-16, 1, -16}, {31, 80, 31}, FullTile(kDirt, 0));
    world.snapshot();
    Random random(8u);
    ASSERT_TRUE(LakeFeature(kStillLava).place(*world.region, 8, 70, 8, random));
    int32_t upperStone = 0;
    for (const FeatureWorld::Change& change : world.changes()) {
        if (change.tile.id != kStillLava) {
            continue;
        }
        const TilePos p = change.pos;
        // Checks the four sides and the tile below. They are read from the finished world, so a
        // neighbour the lake left as dirt fails here; air is allowed.
        for (const TilePos& side :
             {TilePos(p.x + 1, p.y, p.z), TilePos(p.x - 1, p.y, p.z), TilePos(p.x, p.y, p.z + 1),
              TilePos(p.x, p.y, p.z - 1), TilePos(p.x, p.y - 1, p.z)}) {
            const TileID id = world.id(side.x, side.y, side.z);
            EXPECT_TRUE(id == kStillLava || id == kStone || id == 0) << static_cast<int>(id);
        }
    }
    for (const FeatureWorld::Change& change : world.changes()) {
        // Liquid ends at y 69, so stone from y 70 up shows that the rim also reaches the shell of
        // the air half.
        upperStone += change.tile.id == kStone && change.pos.y >= 70 ? 1 : 0;
    }
    EXPECT_GT(upperStone, 0);
}

} // namespace
