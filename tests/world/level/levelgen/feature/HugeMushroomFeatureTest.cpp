/*
 * Tests the huge mushroom's draws, cap shapes, cap data and ground rules. A placement makes three
 * draws, which drawnFrom repeats on a copy; seedFor uses it to find a seed with a given type and
 * height, so each test can state exact tiles. Type 0 is the brown mushroom, tile 99, and type 1
 * the red one, tile 100. The layer helper then reads one level of the cap as a map from offset to
 * data.
 */
#include "world/level/levelgen/feature/HugeMushroomFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Drawn {
    int type;
    int height;
};

// The type and height the three draws of a placement give.
Drawn drawnFrom(Random random) {
    // The draws must stay in this order, as each one advances the generator for the next. The low
    // bit is the type, the second draw gives 4 to 6, and one value in twelve of the third doubles
    // that to 8, 10 or 12.
    const int type = static_cast<int>(random._genRandInt32() & 1u);
    int h = static_cast<int>(random.nextInt(3)) + 4;
    if (random._genRandInt32() % 12u == 0) {
        h *= 2;
    }
    return {type, h};
}

// A seed whose draws give this type and height.
uint32_t seedFor(int type, int height) {
    // The search ends only for type 0 or 1 with a height of 4, 5, 6, 8, 10 or 12; no seed gives
    // any other pair.
    for (uint32_t seed = 0;; ++seed) {
        const Drawn d = drawnFrom(Random(seed));
        if (d.type == type && d.height == height) {
            return seed;
        }
    }
}

// The cap data by (dx, dz) in one layer, the stem left out.
std::map<std::pair<int, int>, int> layer(FeatureWorld& world, int y, TileID block) {
    std::map<std::pair<int, int>, int> out;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dz = -3; dz <= 3; ++dz) {
            const FullTile t = world.at(dx, y, dz);
            // Data 10 is the stem, which would otherwise appear in the middle of the red rings.
            if (t.id == block && t.data != 10) {
                out[{dx, dz}] = t.data;
            }
        }
    }
    return out;
}

} // namespace

TEST(HugeMushroomFeatureTest, AlwaysThreeDrawsAndTheHeightLimit) {
    const uint32_t seed = seedFor(0, 4);
    struct Case {
        int groundTop;
        bool placed;
    };
    // h 4 needs y + 5 below 128: a start at 122 fits, one at 123 does not.
    const Case cases[] = {{121, true}, {122, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundTop);
        FeatureWorld world(1);
        if (c.groundTop > 0) {
            world.ground(c.groundTop);
        }
        Random random(seed);
        const Random start = random;
        EXPECT_EQ(HugeMushroomFeature(false, 0).place(*world.region, 0, c.groundTop + 1, 0, random),
                  c.placed);
        // The count is 3 for refused placements too, so the generator moves on by the same amount
        // whether or not a mushroom fits.
        EXPECT_EQ(drawsBetween(start, random), 3);
    }
}

TEST(HugeMushroomFeatureTest, BrownCapIsASquareWithoutCornersAndRedCapsAreRings) {
    FeatureWorld brown;
    brown.ground();
    brown.snapshot();
    Random random(seedFor(0, 5));
    ASSERT_TRUE(HugeMushroomFeature(false, -1).place(*brown.region, 0, 64, 0, random));
    const auto cap = layer(brown, 69, 99);
    // A 7 by 7 square without its four corners: 49 - 4 = 45. With the stem of 5 below it this
    // makes the 50 changes checked further down.
    EXPECT_EQ(cap.size(), 45u);
    EXPECT_EQ(cap.count({3, 3}), 0u);
    EXPECT_EQ(cap.at({-2, -3}), 1);
    EXPECT_EQ(cap.at({-3, -2}), 1);
    EXPECT_EQ(cap.at({0, -3}), 2);
    EXPECT_EQ(cap.at({2, 3}), 9);
    EXPECT_EQ(cap.at({-3, 0}), 4);
    EXPECT_EQ(cap.at({0, 0}), 5);
    EXPECT_EQ(brown.changed(99, 10), 5) << "a stem of h";
    EXPECT_EQ(brown.changes().size(), 50u);

    FeatureWorld red;
    red.ground();
    red.snapshot();
    random = Random(seedFor(1, 4));
    ASSERT_TRUE(HugeMushroomFeature(false, -1).place(*red.region, 0, 64, 0, random));
    // For h 4 the rings lie at y 65 to 67 and the closed top at base + h = 68. A ring is the edge
    // of a 5 by 5 square, 16 tiles, less its four corners.
    for (int y = 65; y <= 67; ++y) {
        const auto ring = layer(red, y, 100);
        EXPECT_EQ(ring.size(), 12u) << "y " << y;
        EXPECT_EQ(ring.count({2, 2}), 0u);
        EXPECT_EQ(ring.at({-1, -2}), 1);
        EXPECT_EQ(ring.at({2, 1}), 9);
    }
    const auto top = layer(red, 68, 100);
    EXPECT_EQ(top.size(), 9u);
    for (const auto& [at, data] : top) {
        // Offset (-1, -1) gives 0 - 1 + 2 = 1, the centre gives 3 + 0 + 2 = 5 and (1, 1) gives 6 +
        // 1 + 2 = 9.
        EXPECT_EQ(data, (at.second + 1) * 3 + at.first + 2) << "the 3 by 3 grid 1 to 9";
    }
    EXPECT_EQ(red.changed(100, 10), 4);
}

TEST(HugeMushroomFeatureTest, TheTypeDrawIsMadeWhateverTheConfiguredType) {
    const uint32_t seed = seedFor(0, 6);
    FeatureWorld configured;
    configured.ground();
    configured.snapshot();
    Random random(seed);
    // The seed would draw brown, yet the configured type 1 wins. A height of 6 is reached only if
    // the type draw was still made before it.
    ASSERT_TRUE(HugeMushroomFeature(false, 1).place(*configured.region, 0, 64, 0, random));
    EXPECT_EQ(configured.changed(100, 10), 6) << "the drawn height, with the configured red";
    EXPECT_EQ(configured.changed(99), 0);
}

TEST(HugeMushroomFeatureTest, GrowsFromStillWaterOverSoilAndOverwritesLeaves) {
    FeatureWorld pond;
    pond.ground();
    pond.fill({0, 63, 0}, {0, 63, 0}, FullTile(9, 0));
    pond.fill({-3, 64, -3}, {3, 80, 3}, FullTile(18, 0));
    // Clears the stem's column, leaving leaves only where the cap will spread.
    pond.fill({0, 64, 0}, {0, 80, 0}, FullTile(0, 0));
    pond.snapshot();
    Random random(seedFor(0, 4));
    ASSERT_TRUE(HugeMushroomFeature(false, 0).place(*pond.region, 0, 64, 0, random));
    // The base drops to the water at y 63, so the stem of 4 covers y 63 to 66 and the cap lies at
    // 67.
    EXPECT_EQ(pond.at(0, 63, 0), FullTile(99, 10)) << "the stem replaces the water";
    EXPECT_EQ(pond.at(0, 66, 0), FullTile(99, 10));
    EXPECT_EQ(pond.at(0, 67, 0), FullTile(99, 5)) << "the cap at base + h";
    EXPECT_EQ(pond.at(3, 67, 1), FullTile(99, 6)) << "leaves give way to the cap";
    EXPECT_EQ(pond.at(3, 67, 2), FullTile(99, 9)) << "beside the corner";
    EXPECT_EQ(pond.at(3, 67, 3), FullTile(18, 0)) << "no corner";

    FeatureWorld sandy;
    sandy.ground(63, 12);
    Random again(seedFor(0, 4));
    EXPECT_FALSE(HugeMushroomFeature(false, 0).place(*sandy.region, 0, 64, 0, again));
}
