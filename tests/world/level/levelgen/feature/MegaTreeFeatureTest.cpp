/*
 * Grows giant pines, spruces and jungle trees in small worlds and checks the tiles they leave. The
 * first two tests run a second Random from the same seed, repeat the tree's first draws to learn
 * its height (and the pine's crown depth), and then compare the placed tree with those numbers.
 * This ties each test to the order of draws inside place(): a draw added or moved there shifts the
 * predictions. The last test covers refusals, by the ground and by a blocked space.
 */
#include "world/level/levelgen/feature/MegaTreeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The lowest level with leaves in the column area around the trunk.
int lowestLeaves(FeatureWorld& world, int from, int to) {
    for (int y = from; y <= to; ++y) {
        // The trunk fills x and z 0 and 1, so -6 to 7 is six tiles out on every side. The result
        // is -1 when the range holds no leaves.
        for (int x = -6; x <= 7; ++x) {
            for (int z = -6; z <= 7; ++z) {
                if (world.id(x, y, z) == 18) {
                    return y;
                }
            }
        }
    }
    return -1;
}

} // namespace

TEST(MegaTreeFeatureTest, PineAndSpruceCrownsAndTheirTrunks) {
    for (const bool spruce : {false, true}) {
        // Both start outside the possible depths of 3 to 17, so the first seed replaces them.
        int shallowest = 99;
        int deepest = 0;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "spruce " << spruce << " seed " << seed);
            Random predict(seed);
            const int h = static_cast<int>(predict.nextInt(3)) + 13 + static_cast<int>(predict.nextInt(15));
            // Must stay the third draw, after the two for the height. Gives 3 to 7 for a pine and
            // 13 to 17 for a spruce.
            const int crown = (spruce ? 13 : 3) + static_cast<int>(predict.nextInt(5));
            FeatureWorld world(1);
            world.ground(63, 243);
            Random random(seed);
            ASSERT_TRUE(MegaPineTreeFeature(false, spruce).place(*world.region, 0, 64, 0, random));
            // The logs of column (0, 0) end at top - 1 and a leaf sits on top. With h = 13, top is
            // 77, and a spruce crown of 17 would begin at 60, so its leaves start at 64 instead.
            const int top = 64 + h;
            // A deep crown reaches the ground, where it cannot grow.
            EXPECT_EQ(lowestLeaves(world, 64, top), std::max(top - crown, 64));
            shallowest = std::min(shallowest, crown);
            deepest = std::max(deepest, crown);
            EXPECT_EQ(world.id(0, top, 0), 18);
            for (int k = 0; k < h; ++k) {
                EXPECT_EQ(world.at(0, 64 + k, 0), FullTile(17, 1));
                // The column at (1, 1) is one log shorter: at k = h - 1 it already holds a leaf.
                EXPECT_EQ(world.id(1, 64 + k, 1), k < h - 1 ? 17 : 18) << k;
            }
            for (const auto& [x, z] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                EXPECT_EQ(world.at(x, 63, z), FullTile(3, 0)) << "podzol turned to dirt";
            }
            // The widest layer, at the bottom, reaches radius 3 (4 when it
            // is widened).
            if (top - crown >= 64) {
                int reach = 0;
                for (int x = -6; x <= 0; ++x) {
                    reach = world.id(x, top - crown, 0) == 18 ? std::max(reach, -x) : reach;
                }
                EXPECT_GE(reach, 3);
                EXPECT_LE(reach, 4);
            }
        }
        // Forty seeds have to meet both ends of the nextInt(5) range, which pins the crown's
        // formula and not just its bounds.
        EXPECT_EQ(shallowest, spruce ? 13 : 3);
        EXPECT_EQ(deepest, spruce ? 17 : 7);
    }
}

TEST(MegaTreeFeatureTest, JungleGiantsBranchAboveHalfHeightAndHangVinesAboveTheirFirstLevel) {
    int branches = 0;
    for (uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        Random predict(seed);
        const int h = static_cast<int>(predict.nextInt(3)) + 10 + static_cast<int>(predict.nextInt(20));
        FeatureWorld world;
        world.ground();
        // Taken after the ground is laid, so that changes() lists the tree alone.
        world.snapshot();
        Random random(seed);
        ASSERT_TRUE(MegaJungleTreeFeature(false, 10, 20, 3, 3).place(*world.region, 0, 64, 0, random));
        for (const FeatureWorld::Change& change : world.changes()) {
            const TilePos p = change.pos;
            const bool trunk = (p.x == 0 || p.x == 1) && (p.z == 0 || p.z == 1);
            // Trunk and branches share id 17, so only the position tells them apart.
            if (change.tile.id == 17 && !trunk) {
                ++branches;
                // With h = 10 the branch logs lie between 67 and 71.
                EXPECT_GE(p.y, 64 + h / 2 + 1 - 3) << "branch logs start 3 below their height";
                EXPECT_LE(p.y, 64 + h - 2 - 3 + 2);
                EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 5);
            }
            if (change.tile.id == 106) {
                EXPECT_GT(p.y, 64) << "no vines on the first level";
            }
        }
        EXPECT_NE(world.id(1, 64 + h - 1, 1), 17) << "the top level has one log";
        EXPECT_EQ(world.at(0, 64 + h - 1, 0), FullTile(17, 3));
    }
    // Without a branch in any of the twelve trees, the limits above would have tested nothing.
    EXPECT_GT(branches, 0);
}

TEST(MegaTreeFeatureTest, TheGroundAndTheSpaceDecide) {
    const MegaPineTreeFeature pine(false, false);
    FeatureWorld stony;
    stony.ground(63, 1);
    stony.snapshot();
    Random random(2);
    // A copy keeps the state before place(), from which drawsBetween counts the draws.
    const Random start = random;
    EXPECT_FALSE(pine.place(*stony.region, 0, 64, 0, random));
    // The height takes two draws, so the refusal comes before the crown's depth is drawn.
    EXPECT_EQ(drawsBetween(start, random), 2) << "only the height";
    EXPECT_TRUE(stony.changes().empty());

    FeatureWorld crowded;
    crowded.ground();
    // One stone six levels above the base, beside the trunk: a height of 20 takes it in, a height
    // of 4 ends below it.
    crowded.fill({-2, 70, 2}, {-2, 70, 2}, FullTile(1, 0));
    EXPECT_FALSE(pine.isFree(*crowded.region, TilePos(0, 64, 0), 20));
    EXPECT_TRUE(pine.isFree(*crowded.region, TilePos(0, 64, 0), 4)) << "below the stone's level";
    EXPECT_FALSE(pine.isFree(*crowded.region, TilePos(0, 64, 0), 64)) << "above the world";
}
