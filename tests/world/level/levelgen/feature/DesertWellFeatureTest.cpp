/*
 * Tests the desert well by comparing every tile it changes with a blueprint worked out in the
 * test, and by giving it ground it must refuse. A snapshot taken before placing makes the change
 * list hold the well alone.
 */
#include "world/level/levelgen/feature/DesertWellFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>

TEST(DesertWellFeatureTest, BuildsTheBlueprintOnSandWithoutDraws) {
    FeatureWorld world;
    world.ground(63, 12);
    world.snapshot();
    Random random(1);
    const Random start = random;
    // Starts at y 80, well above the sand, so the feature has to find the ground at 63 itself.
    ASSERT_TRUE(DesertWellFeature().place(*world.region, 0, 80, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 0);

    // The blueprint around the sand tile found at y 63.
    std::map<std::tuple<int, int, int>, FullTile> want;
    const FullTile sandstone(24, 0);
    const FullTile slab(44, 1);
    const FullTile water(9, 0);
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dz = -2; dz <= 2; ++dz) {
            const bool rim = std::abs(dx) == 2 || std::abs(dz) == 2;
            const bool cross = std::abs(dx) + std::abs(dz) <= 1;
            want[{dx, 62, dz}] = sandstone;
            // The two base layers are 5 by 5. The upper one has a cross of five water tiles in its
            // middle and 20 of sandstone around it.
            want[{dx, 63, dz}] = cross ? water : sandstone;
            if (rim) {
                // Of the 16 rim tiles the four in the middle of the sides are slabs, the other
                // twelve sandstone.
                want[{dx, 64, dz}] = (dx == 0 || dz == 0) ? slab : sandstone;
            }
        }
    }
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            // The roof is 3 by 3 at y 67, resting on four corner posts from 64 to 66.
            want[{dx, 67, dz}] = dx == 0 && dz == 0 ? sandstone : slab;
            if (dx != 0 && dz != 0) {
                for (int y = 64; y <= 66; ++y) {
                    want[{dx, y, dz}] = sandstone;
                }
            }
        }
    }
    std::map<std::tuple<int, int, int>, FullTile> got;
    for (const FeatureWorld::Change& change : world.changes()) {
        got[{change.pos.x, change.pos.y, change.pos.z}] = change.tile;
    }
    // Comparing whole maps also catches a tile changed outside the blueprint.
    EXPECT_EQ(got, want);
}

TEST(DesertWellFeatureTest, RefusesAnOverhangAndGroundOtherThanSand) {
    FeatureWorld overhang;
    overhang.ground(63, 12);
    // Column (2, -2) is a corner of the 5 by 5 base, so a gap under a single edge column is enough
    // to refuse.
    overhang.fill({2, 61, -2}, {2, 62, -2}, FullTile(0, 0)); // two air tiles under one base tile
    overhang.snapshot();
    Random random(1);
    EXPECT_FALSE(DesertWellFeature().place(*overhang.region, 0, 70, 0, random));
    EXPECT_TRUE(overhang.changes().empty());

    // Fills y 61 again and leaves only 62 as air.
    overhang.fill({2, 61, -2}, {2, 61, -2}, FullTile(12, 0)); // one air tile is fine
    EXPECT_TRUE(DesertWellFeature().place(*overhang.region, 0, 70, 0, random));

    FeatureWorld grass;
    grass.ground();
    EXPECT_FALSE(DesertWellFeature().place(*grass.region, 0, 70, 0, random));
}
