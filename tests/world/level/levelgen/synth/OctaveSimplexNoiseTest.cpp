/*
 * Checks the sum of several noise octaves, bit for bit, against tables and formulas in
 * ReferenceNoise. What ties the two sides together is the random stream: the octaves draw their
 * tables one after another from one generator, so a reference seeded alike and drawn in the same
 * order has to match. Point queries and region fills weight the octaves in opposite ways, and with
 * no octaves both give zero.
 */
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include "support/ReferenceNoise.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

TEST(OctaveSimplexNoiseTest, EachOctaveTakes259DrawsAndASeedGivesOneNoise) {
    Random random(7);
    const OctaveSimplexNoise noise(random, 3);
    Random replay(7);
    // Three octaves take 3 * 259 = 777 draws. Skipping as many in a second generator of the same
    // seed must leave both at the same place, which the next draw of each shows.
    for (int i = 0; i < 3 * 259; ++i) {
        replay._genRandInt32();
    }
    EXPECT_EQ(random._genRandInt32(), replay._genRandInt32());

    const OctaveSimplexNoise fromSeed(7, 3);
    const OctaveSimplexNoise other(8, 3);
    int differing = 0;
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i) * 1.37f - 20.0f;
        const float z = static_cast<float>(i) * -0.91f + 3.0f;
        EXPECT_EQ(noise.getValue(x, 5.0f, z), fromSeed.getValue(x, 5.0f, z));
        differing += noise.getValue(x, 5.0f, z) != other.getValue(x, 5.0f, z) ? 1 : 0;
    }
    // Some of the 50 points may agree by chance, so the bound leaves room for a few.
    EXPECT_GT(differing, 40);
    EXPECT_EQ(OctaveSimplexNoise(7, 0).getValue(1.5f, 2.5f, 3.5f), 0.0f);
}

TEST(OctaveSimplexNoiseTest, OneOctaveStaysWithinOneAndVaries) {
    Random random(89328);
    const SimplexNoise noise(random);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int x = -40; x < 40; ++x) {
        for (int z = -40; z < 40; ++z) {
            const float v =
                noise.getValue(static_cast<float>(x) * 0.173f, 10.0f, static_cast<float>(z) * 0.173f);
            ASSERT_TRUE(std::isfinite(v));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
}

TEST(OctaveSimplexNoiseTest, PointsWeightOctavesUpAndRegionsWeightThemDown) {
    const OctaveSimplexNoise noise(2345, 4);
    std::mt19937 mt(2345);
    std::vector<ReferenceNoise::Table> tables;
    for (int i = 0; i < 4; ++i) {
        // The tables must be drawn in octave order, since each one takes up the stream where the
        // one before left off.
        tables.push_back(ReferenceNoise::drawTable(mt));
    }
    for (int i = -20; i < 20; ++i) {
        const float x = static_cast<float>(i) * 13.7f;
        const float y = static_cast<float>(i) * -5.3f + 0.5f;
        float want = 0.0f;
        float want3 = 0.0f;
        for (int o = 0; o < 4; ++o) {
            // f runs 1, 0.5, 0.25, 0.125, so dividing by it weights the octaves 1, 2, 4 and 8: the
            // slowest counts most.
            const float f = std::ldexp(1.0f, -o);
            want += ReferenceNoise::simplex2(tables[static_cast<size_t>(o)], x * f, y * f) / f;
            want3 += ReferenceNoise::simplex3(tables[static_cast<size_t>(o)], x * f, 3.0f * f, y * f) / f;
        }
        ASSERT_EQ(noise.getValue(x, y), want) << x << "," << y;
        ASSERT_EQ(noise.getValue(x, 3.0f, y), want3);
    }

    // The 7 must vanish from the result: getRegion overwrites the buffer and does not add to it.
    std::vector<float> region(256, 7.0f);
    EXPECT_EQ(noise.getRegion(region.data(), -32.0f, 48.0f), region.data());
    for (int ix = 0; ix < 16; ++ix) {
        for (int iz = 0; iz < 16; ++iz) {
            float want = 0.0f;
            for (int o = 0; o < 4; ++o) {
                const ReferenceNoise::Table& t = tables[static_cast<size_t>(o)];
                const float f = std::ldexp(1.0f, -o);
                // Here the octave is multiplied by f, the horizontal scale has a further 1/16, the
                // height is fixed at 10, and the table's offsets are added, which the point
                // queries above leave out.
                want += ReferenceNoise::simplex3(t, (-32.0f + static_cast<float>(ix)) * (f * 0.0625f) + t.xo,
                                                 10.0f * f + t.yo,
                                                 (48.0f + static_cast<float>(iz)) * (f * 0.0625f) + t.zo) *
                        f;
            }
            // x is the slow index: ix 2 and iz 3 land at 2 * 16 + 3 = 35.
            ASSERT_EQ(region[static_cast<size_t>(ix * 16 + iz)], want) << ix << "," << iz;
        }
    }

    const OctaveSimplexNoise none(2345, 0);
    EXPECT_EQ(none.getValue(4.0f, 5.0f), 0.0f);
    // The buffer still holds the values of the four octaves, so the zeros show that it is cleared
    // even with nothing to add.
    none.getRegion(region.data(), 0.0f, 0.0f);
    EXPECT_EQ(region, std::vector<float>(256, 0.0f));
}
