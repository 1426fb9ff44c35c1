/*
 * Tests the fancy tree's draws, trunk, obstacle handling and line drawing, and the ground bush
 * that shares the same test world. Height is the tree's first draw, so seedWithHeight searches for
 * a seed that yields the wanted one and the tests then derive layers, trunk length and draw count
 * from it. Copies of the generator taken before a placement serve as the starting point for
 * counting draws. The line tests call placeLine and checkLine directly, and the checks read the
 * logs the earlier calls left.
 */
#include "world/level/levelgen/feature/FancyTreeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/GroundBushFeature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The height is nextInt(12) + 5, so only 5 to 16 can be found; with any other h the search has no
// hit to end on.
uint32_t seedWithHeight(int h) {
    for (uint32_t seed = 0;; ++seed) {
        if (static_cast<int>(Random(seed).nextInt(12)) + 5 == h) {
            return seed;
        }
    }
}

} // namespace

TEST(FancyTreeFeatureTest, EachLayerDrawsItsNodesAndTheLayersStartAt3Tenths) {
    // perLayer is 1 up to height 10 and 2 from 11; layer n (from h - 4 down)
    // counts from 0.3 h up. Each node attempt draws twice.
    for (int h = 5; h <= 16; ++h) {
        SCOPED_TRACE(h);
        FeatureWorld world;
        world.ground();
        Random random(seedWithHeight(h));
        const Random start = random;
        ASSERT_TRUE(FancyTreeFeature(false).place(*world.region, 0, 64, 0, random));
        int layers = 0;
        // Height 8 has its limit at 2.4, so n 4 and 3 count and the total is 1 + 2 * 1 * 2 = 5
        // draws. Height 16 has its limit at 4.8, so n 12 to 5 count, two nodes each, for 1 + 2 * 2
        // * 8 = 33.
        for (int n = h - 4; n >= 0; --n) {
            layers += static_cast<float>(n) >= static_cast<float>(h) * 0.3f ? 1 : 0;
        }
        const int perLayer = h <= 10 ? 1 : 2;
        EXPECT_EQ(drawsBetween(start, random), 1 + 2 * perLayer * layers);
        // The product is cut, not rounded: height 16 gives 9.888 and so 9. The loop includes both
        // ends, which makes ten logs from y 64 to 73.
        const int trunk = static_cast<int>(static_cast<float>(h) * 0.618f);
        for (int y = 64; y <= 64 + trunk; ++y) {
            EXPECT_EQ(world.at(0, y, 0), FullTile(17, 0)) << y;
        }
        // The first node, straight above the trunk, always has its cluster.
        EXPECT_EQ(world.id(0, 64 + h - 4 + 1, 2), 18);
        EXPECT_EQ(world.id(-2, 64 + h - 4 + 2, 0), 18);
        EXPECT_EQ(world.id(0, 64 + h - 4, 1), 18);
    }
}

TEST(FancyTreeFeatureTest, ABlockedTrunkBelowSixFailsAndHigherShortensTheTree) {
    const uint32_t tall = seedWithHeight(14);
    FeatureWorld low;
    low.ground();
    // The obstacle is 5 above the base, one short of the 6 free steps a shortened tree needs, so
    // the placement is refused without a write.
    low.fill({0, 64 + 5, 0}, {0, 64 + 5, 0}, FullTile(1, 0));
    low.snapshot();
    Random random(tall);
    EXPECT_FALSE(FancyTreeFeature(false).place(*low.region, 0, 64, 0, random));
    EXPECT_TRUE(low.changes().empty());

    FeatureWorld high;
    high.ground();
    // Eight steps are free here, so the drawn height of 14 is cut down to 8 and the tree still
    // grows.
    high.fill({0, 64 + 8, 0}, {0, 64 + 8, 0}, FullTile(1, 0));
    high.snapshot();
    random = Random(tall);
    const Random start = random;
    ASSERT_TRUE(FancyTreeFeature(false).place(*high.region, 0, 64, 0, random));
    // Height 8: trunk 4, one node per layer for n = 4 .. 3.
    EXPECT_EQ(drawsBetween(start, random), 1 + 2 * 2);
    EXPECT_EQ(high.id(0, 64 + 4, 0), 17);
    EXPECT_EQ(high.id(0, 64 + 8, 0), 1);
    // The shortened tree, leaves included, has to stay below the obstacle.
    for (const FeatureWorld::Change& change : high.changes()) {
        EXPECT_LT(change.pos.y, 64 + 8);
    }

    FeatureWorld sandy;
    sandy.ground(63, 12);
    random = Random(tall);
    EXPECT_FALSE(FancyTreeFeature(false).place(*sandy.region, 0, 64, 0, random));
    sandy.fill({0, 63, 0}, {0, 63, 0}, FullTile(60, 0));
    // The generator is seeded again so that the ground tile is the only thing that differs from
    // the refused attempt.
    random = Random(tall);
    EXPECT_TRUE(FancyTreeFeature(false).place(*sandy.region, 0, 64, 0, random)) << "farmland will do";
}

TEST(FancyTreeFeatureTest, LinesTruncateTowardsZero) {
    FeatureWorld world;
    world.ground();
    world.snapshot();
    const FancyTreeFeature fancy(false);
    // The expected positions are 0.5 plus the step times the slope, cut towards zero. At step 1 x
    // is -0.5 and becomes 0, so x 0 occurs twice; at step 4 it is -3.5 and becomes -3.
    fancy.placeLine(*world.region, {0, 70, 0}, {-4, 72, 0}, 17);
    fancy.placeLine(*world.region, {0, 80, 0}, {4, 82, 1}, 17);
    fancy.placeLine(*world.region, {0, 90, 0}, {0, 90, 0}, 17);
    std::vector<std::string> got;
    for (const FeatureWorld::Change& change : world.changes()) {
        got.push_back(std::to_string(change.pos.x) + "," + std::to_string(change.pos.y) + "," +
                      std::to_string(change.pos.z) + ":" + std::to_string(change.tile.data));
    }
    // Towards -x every position lies one nearer the start: the line ends at
    // -3, short of its end; towards +x it reaches 4. A line of length 0
    // writes nothing.
    EXPECT_EQ(got, (std::vector<std::string>{"-3,72,0:4", "-2,72,0:4", "-1,71,0:4", "0,70,0:0", "0,71,0:0",
                                             "0,80,0:0", "1,81,0:4", "2,81,1:4", "3,82,1:4", "4,82,1:4"}));
    EXPECT_EQ(fancy.checkLine(*world.region, {0, 90, 0}, {0, 90, 0}), -1);
    EXPECT_EQ(fancy.checkLine(*world.region, {0, 59, 0}, {0, 70, 0}), 0) << "stone at the start";
    // A blocked line returns the step of its first obstacle. Here that is the log which the first
    // placeLine call put at y 70, ten steps up from y 60.
    EXPECT_EQ(fancy.checkLine(*world.region, {0, 60, 0}, {0, 70, 0}), 10) << "dirt and grass are free";
    EXPECT_EQ(fancy.checkLine(*world.region, {0, 68, 0}, {0, 75, 0}), 2) << "the log at 70";
}

TEST(GroundBushFeatureTest, ALogInTheGroundUnderAMoundAndNothingOnStone) {
    FeatureWorld stony;
    stony.ground(63, 1);
    stony.snapshot();
    Random random(7);
    Random start = random;
    // The call reports success even though stone lets nothing grow, so the empty change list is
    // the real check.
    EXPECT_TRUE(GroundBushFeature(false, 3, 0).place(*stony.region, 0, 70, 0, random));
    EXPECT_TRUE(stony.changes().empty());
    EXPECT_EQ(drawsBetween(start, random), 0);

    FeatureWorld world;
    world.ground();
    world.fill({-1, 64, -1}, {1, 66, 1}, FullTile(18, 0));
    // Opens an air shaft through the block of leaves, so the bush's own column is clear down to
    // the grass at y 63.
    world.fill({0, 64, 0}, {0, 66, 0}, FullTile(0, 0));
    world.snapshot();
    start = random;
    EXPECT_TRUE(GroundBushFeature(false, 3, 0).place(*world.region, 0, 70, 0, random));
    // The rings shrink by one per layer: the two lower ones have four corners each, and the top
    // has radius 0, where the single tile is itself a corner.
    EXPECT_EQ(drawsBetween(start, random), 4 + 4 + 1) << "one per corner, the top's centre included";
    EXPECT_EQ(world.at(0, 63, 0), FullTile(17, 0)) << "the log replaces the grass, with the leaf data";
    for (const FeatureWorld::Change& change : world.changes()) {
        if (change.pos.y == 63) {
            EXPECT_EQ(change.tile.id, 17) << "the lowest ring only fills spots that are not solid";
        }
    }
    EXPECT_EQ(world.at(0, 64, 0), FullTile(18, 0));
}
