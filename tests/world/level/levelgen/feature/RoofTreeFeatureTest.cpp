/*
 * Checks roof trees and savanna trees against draws repeated from the same seed. roofDraws
 * predicts the height and the bend of a roof tree, step follows the bend level by level, and
 * leavesAt measures the canopy that results, which must be centred on the bent column while the
 * logs stay at the base. The savanna test does its own prediction and uses the number of draws to
 * tell whether a second branch was tried. All of these rely on the exact order in which place()
 * draws.
 */
#include "world/level/levelgen/feature/RoofTreeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/SavannaTreeFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

struct RoofDraws {
    int h, direction, bendStart, bendLength;
    bool vines;
};

// Takes the generator by value and repeats the tree's first draws in order. The height comes to 6
// to 9, the bend starts 0 to 3 levels below h, and its length is 0 to 2.
RoofDraws roofDraws(Random random) {
    RoofDraws d{};
    // Drawn in a statement of its own, so that nextInt(3) surely comes before nextInt(2): C++
    // leaves the order of two calls within one sum open.
    const int first = static_cast<int>(random.nextInt(3));
    d.h = first + static_cast<int>(random.nextInt(2)) + 6;
    d.direction = static_cast<int>(random.nextInt(4));
    d.bendStart = d.h - static_cast<int>(random.nextInt(4));
    d.bendLength = 2 - static_cast<int>(random.nextInt(3));
    d.vines = random.nextInt(6) == 0;
    return d;
}

// Horizontal direction 0 +z, 1 -x, 2 -z, 3 +x.
void step(int direction, int& x, int& z) {
    const int dx[4] = {0, -1, 0, 1};
    const int dz[4] = {1, 0, -1, 0};
    x += dx[direction];
    z += dz[direction];
}

struct Box {
    // The limits start inverted, so the first leaf found sets all four. A level without leaves
    // keeps them, and the comparisons in the test then fail.
    int minX = INT_MAX, maxX = INT_MIN, minZ = INT_MAX, maxZ = INT_MIN;
};

Box leavesAt(FeatureWorld& world, int y, TileID id) {
    Box box;
    for (int x = -8; x <= 8; ++x) {
        for (int z = -8; z <= 8; ++z) {
            if (world.id(x, y, z) == id) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minZ = std::min(box.minZ, z);
                box.maxZ = std::max(box.maxZ, z);
            }
        }
    }
    return box;
}

} // namespace

TEST(RoofTreeFeatureTest, TheCanopyFollowsTheBendWhileTheLogsStayInTheBase) {
    int bent = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const RoofDraws d = roofDraws(Random(seed));
        int cx = 0;
        int cz = 0;
        // One step per level from bendStart on, until the length is used up or the trunk ends.
        // With h = 8, bendStart 7 and length 2, only level 7 is left, so the canopy moves by one
        // tile and not two.
        for (int k = 0, left = d.bendLength; k < d.h; ++k) {
            if (k >= d.bendStart && left > 0) {
                step(d.direction, cx, cz);
                --left;
            }
        }
        bent += cx != 0 || cz != 0 ? 1 : 0;
        FeatureWorld world;
        world.ground();
        Random random(seed);
        ASSERT_TRUE(RoofTreeFeature(false).place(*world.region, 0, 64, 0, random));
        const int top = 64 + d.h - 1;
        for (int k = 0; k < d.h; ++k) {
            for (const auto& [x, z] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                // The logs are expected at the unbent base on every level, even where the bend has
                // moved the canopy away.
                EXPECT_EQ(world.at(x, 64 + k, z), FullTile(162, 1)) << "base column " << x << "," << z;
            }
        }
        for (const auto& [x, z] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            EXPECT_EQ(world.at(x, 63, z), FullTile(3, 0));
        }
        // The full 6 by 6 square under the top, around the bent column.
        const Box under = leavesAt(world, top - 1, 161);
        EXPECT_LE(under.minX, cx - 2);
        EXPECT_LE(under.minZ, cz - 2);
        EXPECT_GE(under.maxX, cx + 3);
        EXPECT_GE(under.maxZ, cz + 3);
        // The column covers cx to cx + 1, and two more tiles on each side make six. Logs and vines
        // may take the place of leaves here.
        for (int x = cx - 2; x <= cx + 3; ++x) {
            for (int z = cz - 2; z <= cz + 3; ++z) {
                const TileID id = world.id(x, top - 1, z);
                EXPECT_TRUE(id == 161 || id == 162 || id == 106) << x << "," << z;
            }
        }
        // The top layer: 8 by 8 around the column without its corner blocks,
        // which no branch tuft reaches either.
        const Box roof = leavesAt(world, top, 161);
        // One tile wider on each side than the layer below: cx - 3 to cx + 4.
        EXPECT_EQ(roof.minX, cx - 3);
        EXPECT_EQ(roof.maxX, cx + 4);
        EXPECT_EQ(world.id(cx - 3, top, cz - 3), 0);
        EXPECT_EQ(world.id(cx + 4, top, cz + 4), 0);
        EXPECT_EQ(world.id(cx - 3, top, cz + 4), 0);
        EXPECT_EQ(world.id(cx - 3, top, cz), 161);
    }
    // A straight tree has its canopy over the base anyway, so enough of the 40 trees must bend for
    // the test to mean something.
    EXPECT_GT(bent, 10);
}

TEST(RoofTreeFeatureTest, ABlockedLevelLeavesAGapWithoutLoweringTheTop) {
    const uint32_t seed = 3;
    const RoofDraws d = roofDraws(Random(seed));
    FeatureWorld world;
    world.ground();
    world.fill({0, 66, 0}, {0, 66, 0}, FullTile(3, 0)); // dirt passes the space test, not the trunk's
    Random random(seed);
    ASSERT_TRUE(RoofTreeFeature(false).place(*world.region, 0, 64, 0, random));
    // The bend starts at h - 3 at the earliest, so level 2 is the base's.
    EXPECT_EQ(world.id(0, 66, 0), 3);
    EXPECT_EQ(world.id(1, 66, 1), 0) << "the whole level is skipped";
    // The trunk goes on above the gap, so a blocked level does not end it.
    EXPECT_EQ(world.id(0, 67, 0), 162);
    // The top follows from the drawn height and not from the number of logs placed.
    EXPECT_EQ(world.id(0, 64 + d.h - 1, 0), 162) << "the top stays";
}

TEST(SavannaTreeFeatureTest, ASecondBranchOnlyInAnotherDirection) {
    int same = 0;
    int other = 0;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        Random predict(seed);
        const int first = static_cast<int>(predict.nextInt(3));
        const int h = first + static_cast<int>(predict.nextInt(3)) + 5;
        const int direction = static_cast<int>(predict.nextInt(4));
        // These two results are not needed, but they must be drawn to bring the generator to the
        // second direction.
        predict.nextInt(4);
        predict.nextInt(3);
        const int second = static_cast<int>(predict.nextInt(4));

        FeatureWorld world(1);
        world.ground();
        world.snapshot();
        Random random(seed);
        const Random start = random;
        ASSERT_TRUE(SavannaTreeFeature(false).place(*world.region, 0, 64, 0, random));
        EXPECT_GE(h, 5);
        EXPECT_LE(h, 9);
        EXPECT_EQ(world.at(0, 64, 0), FullTile(162, 0));
        EXPECT_EQ(world.at(0, 63, 0), FullTile(3, 0));
        if (second == direction) {
            ++same;
            // Six draws are the ones repeated above: two for the height, the direction, the two
            // unused ones and the second direction.
            EXPECT_EQ(drawsBetween(start, random), 6) << "nothing drawn after the second direction";
        } else {
            ++other;
            // A branch in a new direction takes two draws more.
            EXPECT_EQ(drawsBetween(start, random), 8);
        }
        EXPECT_GT(world.changed(161, 0), 30);
        for (const FeatureWorld::Change& change : world.changes()) {
            const TileID id = change.tile.id;
            // Besides leaves and logs, the only change allowed is dirt at 63, in the ground under
            // the tree.
            EXPECT_TRUE(id == 161 || id == 162 || (id == 3 && change.pos.y == 63)) << int(id);
        }
    }
    // Both cases have to occur among the 60 seeds, or one of the draw counts would go untested.
    EXPECT_GT(same, 0);
    EXPECT_GT(other, 0);
}
