/*
 * Checks the shapes of spruces, pines and swamp trees against heights and radii worked out from
 * the seed. A test learns what a seed will draw, either by searching for one with the wanted draws
 * or by drawing from a second Random with the same seed, and then gives place a fresh Random.
 * These predictions hold only while the features keep the order of their draws.
 */
#include "world/level/levelgen/feature/SpruceFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/PineFeature.h"
#include "world/level/levelgen/feature/SwampTreeFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Returns the lowest seed that passes, so the choice is the same in each run. The search has no
// limit of its own: wanted must be something that some seed can meet.
uint32_t seedWhere(const std::function<bool(Random&)>& wanted) {
    for (uint32_t seed = 0;; ++seed) {
        Random random(seed);
        if (wanted(random)) {
            return seed;
        }
    }
}

// The radius of the leaves of one level around the column: the largest
// distance along x or z, 0 without leaves.
int leafRadius(FeatureWorld& world, int y, TileID leaves = 18) {
    // The scan reaches 4 blocks out, so a wider crown would still read as 4. A result of 0 can
    // also mean a lone leaf on the column, which is why the tests check that tile by its id.
    int r = 0;
    for (int x = -4; x <= 4; ++x) {
        for (int z = -4; z <= 4; ++z) {
            if (world.id(x, y, z) == leaves) {
                r = std::max({r, std::abs(x), std::abs(z)});
            }
        }
    }
    return r;
}

} // namespace

TEST(SpruceFeatureTest, TheRadiusGrowsDownwardsAndFallsBack) {
    // h 6, layers 5, maxR 2, a full trunk, no fall, start radius 0.
    const uint32_t seed = seedWhere([](Random& r) {
        // && runs from left to right, so the draws come in the order place makes them, and the
        // first wrong one drops the seed.
        return r.nextInt(4) == 0 && r.nextInt(2) == 0 && r.nextInt(2) == 0 && r.nextInt(3) == 0 &&
               r.nextInt(80) != 0 && r.nextInt(12) != 0 && r.nextInt(2) == 0;
    });
    FeatureWorld world;
    world.ground();
    Random random(seed);
    ASSERT_TRUE(SpruceFeature(false).place(*world.region, 0, 64, 0, random));
    std::vector<int> radii;
    // From the top down the radius grows to a limit and then falls back: 1 at y 69 drops to 0 at y
    // 68, and 2 at y 66 drops to 1 at y 65.
    for (int y = 70; y >= 65; --y) {
        radii.push_back(leafRadius(world, y));
    }
    // Level 68 (radius 0) is all trunk, so it shows no leaves.
    EXPECT_EQ(radii, (std::vector<int>{0, 1, 0, 1, 2, 1}));
    EXPECT_EQ(world.id(0, 70, 0), 18);
    EXPECT_EQ(world.id(0, 69, 0), 17) << "a trunk of h";
    EXPECT_EQ(world.id(2, 66, 2), 0) << "no corners";
    EXPECT_EQ(world.id(0, 64, 0), 17);
    EXPECT_EQ(leafRadius(world, 64), 0);
}

TEST(SpruceFeatureTest, PinesHaveASingleLeafOnTopAndABareTrunk) {
    int lowest = 99;
    int highest = 0;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        FeatureWorld world(1);
        world.ground();
        Random predict(seed);
        const int h = static_cast<int>(predict.nextInt(5)) + 7;
        // This is h - 3 or h - 4: a pine of h 7 has 4 or 3 levels without leaves, counted from y
        // 64 up.
        const int bare = h - static_cast<int>(predict.nextInt(2)) - 3;
        Random random(seed);
        ASSERT_TRUE(PineFeature(false).place(*world.region, 0, 64, 0, random));
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        EXPECT_EQ(world.at(0, 64 + h, 0), FullTile(18, 1)) << "the top";
        EXPECT_EQ(leafRadius(world, 64 + h), 0);
        // With h 7 the logs fill y 64 to 69, and leaves take y 70 and 71 on the trunk's column.
        EXPECT_EQ(world.at(0, 64 + h - 2, 0), FullTile(17, 1)) << "h - 1 logs";
        EXPECT_EQ(world.id(0, 64 + h - 1, 0), 18);
        for (int y = 64; y < 64 + bare; ++y) {
            EXPECT_EQ(leafRadius(world, y), 0) << "bare below the crown";
        }
        EXPECT_EQ(world.at(0, 63, 0), FullTile(3, 0));
    }
    EXPECT_EQ(lowest, 7);
    EXPECT_EQ(highest, 11);

    FeatureWorld stony;
    stony.ground(63, 1);
    Random random(1);
    const Random start = random;
    EXPECT_FALSE(PineFeature(false).place(*stony.region, 0, 64, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 3);
}

TEST(SpruceFeatureTest, SwampTreesStandInShallowWaterButNotUnderIt) {
    // A pond one deep: the tree sinks to the floor and its trunk replaces
    // the water.
    FeatureWorld pond;
    pond.ground();
    pond.fill({-6, 63, -6}, {6, 63, 6}, FullTile(9, 0));
    pond.snapshot();
    Random random(14);
    const int h = static_cast<int>(Random(14).nextInt(4)) + 5;
    ASSERT_TRUE(SwampTreeFeature(false).place(*pond.region, 0, 64, 0, random));
    EXPECT_EQ(pond.at(0, 62, 0), FullTile(3, 0)) << "the pond floor";
    for (int y = 63; y < 63 + h; ++y) {
        EXPECT_EQ(pond.at(0, y, 0), FullTile(17, 0)) << y;
    }
    EXPECT_EQ(leafRadius(pond, 63 + h - 3), 3);
    EXPECT_EQ(leafRadius(pond, 63 + h), 2);

    // Two deep: the water of the level above the base is not free.
    FeatureWorld deep;
    deep.ground();
    deep.fill({-6, 62, -6}, {6, 63, 6}, FullTile(9, 0));
    deep.snapshot();
    // The same seed as in the pond, so the depth of the water is what makes this tree fail.
    random = Random(14);
    EXPECT_FALSE(SwampTreeFeature(false).place(*deep.region, 0, 64, 0, random));
    EXPECT_TRUE(deep.changes().empty());
}

TEST(SpruceFeatureTest, SwampVinesHangFromTheCrown) {
    int vines = 0;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        FeatureWorld world(1);
        world.ground();
        world.snapshot();
        Random random(seed);
        ASSERT_TRUE(SwampTreeFeature(false).place(*world.region, 0, 64, 0, random));
        for (const FeatureWorld::Change& change : world.changes()) {
            if (change.tile.id != 106) {
                continue;
            }
            ++vines;
            // The crown reaches 3 from the trunk, and a vine on its outside hangs one block
            // further.
            EXPECT_LE(std::max(std::abs(change.pos.x), std::abs(change.pos.z)), 4);
            const uint8_t d = change.tile.data;
            // Exactly one of four bits is set, as each of these vines clings to a single side.
            EXPECT_TRUE(d == 1 || d == 2 || d == 4 || d == 8);
        }
    }
    EXPECT_GT(vines, 0);
}
