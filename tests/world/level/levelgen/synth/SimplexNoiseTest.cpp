/*
 * Compares one layer of simplex noise with an independent reference, at points, at whole numbers
 * and over a 16 by 16 region. Both sides start from the same seed but draw through different
 * generators, so equal values also show that the tables were shuffled alike. The comparisons are
 * exact, which makes the rounding of the cell choice part of the tested behaviour.
 */
#include "world/level/levelgen/synth/SimplexNoise.h"

#include "support/DrawCount.h"
#include "support/ReferenceNoise.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The members are initialised in the order of their declaration, so each generator must stand
// before what draws from it: random before noise, mt before table. Afterwards random has already
// moved on by the draws of the noise.
struct Noises {
    explicit Noises(uint32_t seed)
        : random(seed), noise(random), mt(seed), table(ReferenceNoise::drawTable(mt)) {}
    Random random;
    SimplexNoise noise;
    std::mt19937 mt;
    ReferenceNoise::Table table;
};

} // namespace

TEST(SimplexNoiseTest, PointsEqualTheReferenceForSeveralSeeds) {
    for (const uint32_t seed : {1u, 2345u, 89328u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        Noises n(seed);
        EXPECT_EQ(n.noise.p[0], n.table.p[0]);
        for (int i = -60; i < 60; ++i) {
            const float x = static_cast<float>(i) * 0.731f;
            // i * i % 37 lies in 0..36, so y jumps about between 1 and -18.08 while x and z move
            // evenly.
            const float y = static_cast<float>(i * i % 37) * -0.53f + 1.0f;
            const float z = static_cast<float>(i) * -1.19f + 300.0f;
            ASSERT_EQ(n.noise.getValue(x, y), ReferenceNoise::simplex2(n.table, x, y)) << x << "," << y;
            ASSERT_EQ(n.noise.getValue(x, y, z), ReferenceNoise::simplex3(n.table, x, y, z))
                << x << "," << y << "," << z;
        }
        // Whole numbers, where the floor rule bites.
        for (const float v : {0.0f, -1.0f, -3.0f, 2.0f}) {
            EXPECT_EQ(n.noise.getValue(v, v), ReferenceNoise::simplex2(n.table, v, v));
            EXPECT_EQ(n.noise.getValue(v, 0.0f, v), ReferenceNoise::simplex3(n.table, v, 0.0f, v));
        }
    }
}

TEST(SimplexNoiseTest, TheValueAtTheOriginComesFromTheCellBelowIt) {
    // The rule truncates and then takes one off unless the number is above zero: 0 gives -1, -2
    // gives -3, -0.5 gives -1, but 1 stays 1.
    EXPECT_EQ(ReferenceNoise::simplexFloor(0.0f), -1);
    EXPECT_EQ(ReferenceNoise::simplexFloor(-2.0f), -3);
    EXPECT_EQ(ReferenceNoise::simplexFloor(-0.5f), -1);
    EXPECT_EQ(ReferenceNoise::simplexFloor(1.0f), 1);
    // At (0, 0) both cells give 0. On the diagonal x = -y the skew is 0, so
    // x + s is the whole number x: the cell below gives a rounding residue
    // where the true floor's cell would give exactly 0.
    int differing = 0;
    for (const uint32_t seed : {1u, 7u, 42u}) {
        Noises n(seed);
        EXPECT_EQ(n.noise.getValue(0.0f, 0.0f), ReferenceNoise::simplex2InCell(n.table, 0.0f, 0.0f, -1, -1));
        for (const float v : {2.0f, 3.0f, 7.0f, 16.0f}) {
            const float value = n.noise.getValue(-v, v);
            const auto i = static_cast<int32_t>(-v);
            const auto j = static_cast<int32_t>(v);
            // For v = 2 the point is (-2, 2). The rule puts -2 into cell -3 and leaves 2 in cell
            // 2, hence i - 1 beside a plain j.
            EXPECT_EQ(value, ReferenceNoise::simplex2InCell(n.table, -v, v, i - 1, j));
            // Counts over three seeds and four points. One difference is enough, as the two cells
            // may agree at some points.
            differing += value != ReferenceNoise::simplex2InCell(n.table, -v, v, i, j) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 0) << "the true floor's cells would give other values";
}

TEST(SimplexNoiseTest, AddSamplesAFixedHeightWithTheOffsets) {
    Noises n(31);
    // The copy starts at the seed and n.random stands behind the constructor's draws, so the
    // distance between them is what one noise consumes.
    EXPECT_EQ(drawsBetween(Random(31), n.random), 259);
    // A start value other than zero shows that add accumulates: the result is 0.5 plus 1.5 times
    // the noise.
    std::vector<float> buffer(256, 0.5f);
    n.noise.add(buffer.data(), -40.0f, 8.0f, 0.2f, 3.0f, 0.05f, 1.5f);
    for (int ix = 0; ix < 16; ++ix) {
        for (int iz = 0; iz < 16; ++iz) {
            // The height is always 10 before scaling, here 10 * 3 = 30 plus the offset. The origin
            // is added before the scale is applied and the table's offset after it.
            const float want = ReferenceNoise::simplex3(
                n.table, (-40.0f + static_cast<float>(ix)) * 0.2f + n.table.xo, 10.0f * 3.0f + n.table.yo,
                (8.0f + static_cast<float>(iz)) * 0.05f + n.table.zo);
            ASSERT_EQ(buffer[static_cast<size_t>(ix * 16 + iz)], 0.5f + want * 1.5f) << ix << "," << iz;
        }
    }
}
