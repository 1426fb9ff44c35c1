/*
 * Checks the clay, sand and ice patch features, which swap tiles inside a flat disc around a
 * centre. The tests build a small terrain, place a feature from a seeded generator and then read
 * back tiles, counted changes or the number of draws. A change is counted against the last
 * snapshot, so terrain is filled first. Since the disc radius is random, radiusDrawn repeats the
 * draw on a copy, and the expected counts follow from its result.
 */
#include "world/level/levelgen/feature/ClayFeature.h"
#include "world/level/levelgen/feature/IcePatchFeature.h"
#include "world/level/levelgen/feature/SandFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

namespace {

const FullTile kDirt(3, 0);
const FullTile kWater(9, 0);

// The disc radius a placement will draw from `random`.
int radiusDrawn(Random random, int radius) {
    // The generator comes in by value, so this peek leaves the caller's own one where it was.
    // Radius 4 gives 2 or 3 and radius 6 gives 2 to 5; radius 2 gives 2 without a draw, as nextInt
    // would get a range of 0.
    return radius > 2 ? 2 + static_cast<int>(random.nextInt(static_cast<uint32_t>(radius - 2))) : 2;
}

} // namespace

TEST(DiscFeaturesTest, AFailedCentreTestDrawsNothing) {
    FeatureWorld world;
    world.ground();
    Random random(5);
    const Random start = random;
    EXPECT_FALSE(ClayFeature(82, 4).place(*world.region, 0, 62, 0, random)) << "dirt is no water";
    EXPECT_FALSE(SandFeature(FullTile(12, 0), 6).place(*world.region, 0, 64, 0, random)) << "air is no water";
    EXPECT_FALSE(IcePatchFeature(FullTile(174, 0), 4).place(*world.region, 0, 80, 0, random)) << "grass";
    EXPECT_EQ(drawsBetween(start, random), 0);
}

TEST(DiscFeaturesTest, ClayFillsThreeLayersOfTheDiscsColumns) {
    // 13 columns for R 2, 29 for R 3, each over three layers; the water tile
    // at the centre is not dirt.
    int seen[2] = {};
    // Eight seeds are enough to meet both radii, which the sum over seen confirms after the loop.
    for (uint32_t seed = 0; seed < 8; ++seed) {
        FeatureWorld world;
        world.fill({-8, 50, -8}, {8, 70, 8}, kDirt);
        world.fill({0, 60, 0}, {0, 60, 0}, kWater);
        world.snapshot();
        Random random(seed);
        const int r = radiusDrawn(random, 4);
        ASSERT_TRUE(ClayFeature(82, 4).place(*world.region, 0, 60, 0, random));
        // R 2 gives 13 * 3 - 1 = 38 clay tiles and R 3 gives 29 * 3 - 1 = 86.
        EXPECT_EQ(world.changed(82, 0), (r == 2 ? 13 : 29) * 3 - 1) << "R " << r;
        // Equal totals mean that nothing but clay was written.
        EXPECT_EQ(world.changes().size(), static_cast<size_t>(world.changed(82, 0)));
        seen[r - 2] = 1;
    }
    EXPECT_EQ(seen[0] + seen[1], 2);

    FeatureWorld small;
    small.fill({0, 60, 0}, {0, 60, 0}, FullTile(82, 0));
    Random random(1);
    const Random start = random;
    EXPECT_TRUE(ClayFeature(82, 2).place(*small.region, 0, 60, 0, random)) << "clay is a centre too";
    EXPECT_EQ(drawsBetween(start, random), 0) << "radius 2: R 2 without a draw";
}

TEST(DiscFeaturesTest, SandReplacesDirtAndGrassOverFiveLayers) {
    FeatureWorld world;
    world.ground(); // grass at 63, dirt 60..62, stone below
    world.fill({0, 64, 0}, {0, 64, 0}, kWater);
    world.snapshot();
    Random random(11);
    const int r = radiusDrawn(random, 6);
    ASSERT_TRUE(SandFeature(FullTile(13, 0), 6).place(*world.region, 0, 64, 0, random));
    // Counts the columns of the disc with the rim included: r 2 has 13 and r 3 has 29.
    int columns = 0;
    for (int dx = -r; dx <= r; ++dx) {
        for (int dz = -r; dz <= r; ++dz) {
            columns += dx * dx + dz * dz <= r * r ? 1 : 0;
        }
    }
    // y 62 and 63 change; 64..66 are air or water and 61 is out of reach.
    EXPECT_EQ(world.changed(13, 0), columns * 2);
    EXPECT_EQ(world.id(0, 61, 0), 3);
    EXPECT_EQ(world.id(0, 64, 0), 9);
}

TEST(DiscFeaturesTest, IcePatchesDescendToSnowAndNotBelowY2) {
    FeatureWorld world;
    world.ground(63, 80); // snow blocks on top
    // This tile sits exactly 3 from the centre, so it is replaced when r is 3 and stays 79 when r
    // is 2.
    world.fill({3, 63, 0}, {3, 63, 0}, FullTile(79, 0));
    world.snapshot();
    Random random(2);
    const int r = radiusDrawn(random, 4);
    ASSERT_TRUE(IcePatchFeature(FullTile(174, 0), 4).place(*world.region, 0, 90, 0, random));
    EXPECT_EQ(world.at(0, 63, 0), FullTile(174, 0));
    EXPECT_EQ(world.at(0, 62, 0), FullTile(174, 0)) << "dirt under the snow";
    EXPECT_EQ(world.id(0, 61, 0), 3) << "one layer below only";
    EXPECT_EQ(world.id(3, 63, 0), r >= 3 ? 174 : 79) << "ice in the disc";
    EXPECT_EQ(world.id(0, 64, 0), 0);

    FeatureWorld empty;
    Random other(2);
    EXPECT_FALSE(IcePatchFeature(FullTile(174, 0), 4).place(*empty.region, 0, 90, 0, other)) << "air to y 2";
    // Snow at y 1 would be a valid centre if the descent reached it.
    empty.fill({0, 1, 0}, {0, 1, 0}, FullTile(80, 0));
    EXPECT_FALSE(IcePatchFeature(FullTile(174, 0), 4).place(*empty.region, 0, 90, 0, other))
        << "the descent stops at y 2";
}
