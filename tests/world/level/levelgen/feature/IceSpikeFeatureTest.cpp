/*
 * Places ice spikes from many seeds on snow over deep dirt and checks the range of heights they
 * reach, how far their stalks go down and what stops them. The test repeats the feature's first
 * draws on a copy to know the height and whether the spike is lifted. Odd seeds get a stone ledge
 * across the stalk, even ones leave the way down open. Off snow nothing may be placed or drawn.
 */
#include "world/level/levelgen/feature/IceSpikeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Snow at y 63 over dirt all the way down, so that stalks run deep.
void snowyGround(FeatureWorld& world) {
    world.fill({-32, 0, -32}, {47, 62, 47}, FullTile(3, 0));
    world.fill({-32, 63, -32}, {47, 63, 47}, FullTile(80, 0));
    world.recalcHeightmaps();
}

} // namespace

TEST(IceSpikeFeatureTest, SpikesStandOnSnowAndTheirStalksStopAboveY51) {
    int floating = 0;
    int deepest = 128;
    for (uint32_t seed = 0; seed < 120; ++seed) {
        FeatureWorld world;
        snowyGround(world);
        const bool ledge = seed % 2 == 1;
        if (ledge) {
            world.fill({-1, 55, -1}, {1, 55, 1}, FullTile(1, 0)); // stone across the stalk
        }
        world.snapshot();
        Random random(seed);
        Random copy = random;
        // Skips the first draw, a small upward shift of 0 to 3, which the upper bound below covers
        // with its + 3.
        copy.nextInt(4);
        const int h = static_cast<int>(copy.nextInt(4)) + 7;
        // Heights 7 to 10 give h / 4 of 1 or 2, so w is 1 to 3. The draw for lifting is made only
        // when w is above 1, and the short circuit in the next statement keeps to that.
        const int w = static_cast<int>(copy.nextInt(2)) + h / 4;
        const bool lifted = w > 1 && copy.nextInt(60) == 0;
        ASSERT_TRUE(IceSpikeFeature().place(*world.region, 0, 90, 0, random));
        int lowest = 128;
        int highest = 0;
        for (const FeatureWorld::Change& change : world.changes()) {
            ASSERT_EQ(change.tile, FullTile(174, 0));
            lowest = std::min(lowest, change.pos.y);
            highest = std::max(highest, change.pos.y);
        }
        EXPECT_GE(lowest, 51) << seed;
        if (ledge) {
            EXPECT_EQ(world.id(0, 55, 0), 1) << "stone stops a column";
            EXPECT_EQ(world.id(1, 55, 1), 1);
            EXPECT_NE(world.id(0, 54, 0), 174);
        } else {
            // Only seeds without the ledge count towards the deepest stalk, as the ledge ends a
            // column at y 55.
            deepest = std::min(deepest, lowest);
        }
        // An unlifted spike of height 10 may reach 63 + 3 + 9 = 75; a lift adds at most 39, for
        // 114.
        EXPECT_LE(highest, 63 + 3 + (lifted ? 39 : 0) + h - 1) << seed;
        if (lifted) {
            ++floating;
            EXPECT_GT(highest, 63 + 10) << "a floating spike still has its stalk below";
            EXPECT_EQ(world.id(0, 64, 0), 174);
        }
    }
    // Lifting is rare, one in 60 at most, so this makes sure that the branch for it was reached at
    // all.
    EXPECT_GT(floating, 0);
    EXPECT_LE(deepest, 53) << "columns run down to y 51";
}

TEST(IceSpikeFeatureTest, NothingOffSnow) {
    FeatureWorld world;
    world.ground();
    Random random(4);
    const Random start = random;
    EXPECT_FALSE(IceSpikeFeature().place(*world.region, 0, 90, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 0);
}
