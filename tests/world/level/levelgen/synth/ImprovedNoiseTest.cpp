/*
 * Checks ImprovedNoise and OctaveImprovedNoise value for value against ReferenceNoise, a separate
 * implementation fed by a std::mt19937 of the same seed. This works only while Random yields the
 * same stream as that engine and the tables are drawn in the same order on both sides. Floats are
 * compared exactly, so even a reordered sum that rounds differently can fail. Further tests cover
 * the number of draws, adding into a buffer, the flat plane and the reuse of gradients along y.
 */
#include "world/level/levelgen/synth/ImprovedNoise.h"

#include "support/DrawCount.h"
#include "support/ReferenceNoise.h"
#include "util/Random.h"
#include "world/level/levelgen/synth/OctaveImprovedNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A start, a number of samples and a step for each axis. The start is counted in samples, so it is
// multiplied by the scale as well.
struct Region {
    float x, y, z;
    int xSize, ySize, zSize;
    float xScale, yScale, zScale;
};

// The density grid, the plane of the depth noise, far-out and negative
// starts (the lattice wraps at 256), and a fine y scale that keeps several
// samples in one y cell.
const Region kRegions[] = {
    {0.0f, 0.0f, 0.0f, 5, 17, 5, 8.55515f, 4.277575f, 8.55515f},
    {-12.0f, 10.0f, 36.0f, 5, 1, 5, 200.0f, 1.0f, 200.0f},
    {100000.0f, -3.0f, -77777.0f, 3, 9, 4, 684.412f, 855.515f, 684.412f},
    {-0.5f, 0.25f, -300.25f, 4, 12, 3, 0.37f, 0.11f, 1.3f},
    {256.0f, 0.0f, -256.0f, 2, 2, 2, 1.0f, 1.0f, 1.0f},
};

std::vector<float> sample(const ImprovedNoise& noise, const Region& r, float pow) {
    // The buffer must start at zero because add() sums into what is already there.
    std::vector<float> buffer(static_cast<size_t>(r.xSize * r.ySize * r.zSize), 0.0f);
    noise.add(buffer.data(), r.x, r.y, r.z, r.xSize, r.ySize, r.zSize, r.xScale, r.yScale, r.zScale, pow);
    return buffer;
}

} // namespace

TEST(ImprovedNoiseTest, TakesExactly259DrawsAndMatchesAnIndependentTable) {
    for (const uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        // The constructor advances random, so the copy has to be taken before it to count the
        // draws.
        const Random start = random;
        const ImprovedNoise noise(random);
        // Three draws go to the offsets xo, yo and zo, and 256 to shuffling the table.
        EXPECT_EQ(drawsBetween(start, random), 259);

        std::mt19937 mt(seed);
        const ReferenceNoise::Table table = ReferenceNoise::drawTable(mt);
        EXPECT_EQ(noise.xo, table.xo);
        EXPECT_EQ(noise.yo, table.yo);
        EXPECT_EQ(noise.zo, table.zo);
        for (int i = 0; i < 512; ++i) {
            ASSERT_EQ(noise.p[static_cast<size_t>(i)], table.p[i]) << i;
        }
    }
    Random one(1u);
    const ImprovedNoise seeded(one);
    const ImprovedNoise fallback;
    EXPECT_EQ(fallback.p, seeded.p) << "a default noise is the one seeded with 1";
    EXPECT_EQ(fallback.xo, seeded.xo);
}

TEST(ImprovedNoiseTest, RegionsEqualTheReferenceForSeveralSeeds) {
    for (const uint32_t seed : {3u, 99u, 4000000000u}) {
        Random random(seed);
        const ImprovedNoise noise(random);
        std::mt19937 mt(seed);
        const ReferenceNoise::Table table = ReferenceNoise::drawTable(mt);
        for (const Region& r : kRegions) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " region at " << r.x << "," << r.y << ","
                                            << r.z << " ySize " << r.ySize);
            const std::vector<float> got = sample(noise, r, 0.25f);
            const std::vector<float> want = ReferenceNoise::improvedRegion(
                table, r.x, r.y, r.z, r.xSize, r.ySize, r.zSize, r.xScale, r.yScale, r.zScale, 0.25f);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                // Exact equality on purpose, with no tolerance. Comparing one element at a time
                // names the first index that differs.
                ASSERT_EQ(got[i], want[i]) << "index " << i;
            }
        }
    }
}

TEST(ImprovedNoiseTest, AddsToTheBufferAndThePlaneIgnoresY) {
    Random random(5);
    const ImprovedNoise noise(random);
    std::vector<float> once(25, 0.0f);
    noise.add(once.data(), 3.0f, 7.0f, -2.0f, 5, 1, 5, 0.3f, 9.0f, 0.3f, 1.0f);
    std::vector<float> otherY(25, 0.0f);
    // Start and scale in y differ wildly from the first call, yet a y size of 1 selects the plane,
    // where neither has any effect.
    noise.add(otherY.data(), 3.0f, -500.0f, -2.0f, 5, 1, 5, 0.3f, 0.01f, 0.3f, 1.0f);
    EXPECT_EQ(once, otherY);

    std::vector<float> twice(25, 1.5f);
    noise.add(twice.data(), 3.0f, 7.0f, -2.0f, 5, 1, 5, 0.3f, 9.0f, 0.3f, 1.0f);
    for (size_t i = 0; i < 25; ++i) {
        // Exact as well, which holds if the noise is added to each element in a single step.
        EXPECT_EQ(twice[i], 1.5f + once[i]);
    }
}

TEST(ImprovedNoiseTest, SamplesInOneYCellReuseTheFirstSamplesGradients) {
    Random random(77);
    const ImprovedNoise noise(random);
    std::mt19937 mt(77);
    const ReferenceNoise::Table table = ReferenceNoise::drawTable(mt);
    // y scale 0.1: about ten samples per y cell.
    const std::vector<float> column =
        ReferenceNoise::improvedRegion(table, 1.0f, 0.0f, 2.0f, 1, 8, 1, 0.7f, 0.1f, 0.7f, 1.0f);
    std::vector<float> buffer(8, 0.0f);
    noise.add(buffer.data(), 1.0f, 0.0f, 2.0f, 1, 8, 1, 0.7f, 0.1f, 0.7f, 1.0f);
    EXPECT_EQ(buffer, column);

    int sameCell = -1;
    // Looks for a later sample in the same y cell as the first. With a yo fraction of 0.35, sample
    // 1 lies at 0.45 and qualifies at once; from about 0.9 on, sample 1 would already be in the
    // next cell.
    for (int iy = 1; iy < 8 && sameCell < 0; ++iy) {
        if (std::floor(static_cast<float>(iy) * 0.1f + noise.yo) == std::floor(noise.yo)) {
            sameCell = iy;
        }
    }
    ASSERT_GT(sameCell, 0);
    // Alone (a column of one, so computed afresh) the sample differs from
    // its place in the column.
    std::vector<float> fresh(2, 0.0f);
    // Starting at sameCell with the same scale hits the same y as that place in the column. The y
    // size is 2 because 1 would select the plane and ignore y; just the first value is used.
    noise.add(fresh.data(), 1.0f, static_cast<float>(sameCell), 2.0f, 1, 2, 1, 0.7f, 0.1f, 0.7f, 1.0f);
    EXPECT_NE(fresh[0], buffer[static_cast<size_t>(sameCell)])
        << "the reused gradients carry the first sample's y fraction";
}

TEST(OctaveImprovedNoiseTest, OctavesTake259DrawsEachAndSumAsTheReference) {
    for (const uint32_t seed : {8u, 2024u}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        const Random start = random;
        const OctaveImprovedNoise noise(random, 6);
        EXPECT_EQ(drawsBetween(start, random), 6 * 259);

        std::mt19937 mt(seed);
        std::vector<ReferenceNoise::Table> tables;
        for (int i = 0; i < 6; ++i) {
            // One engine feeds the six tables in turn, so octave i begins 259 * i draws into the
            // stream, as it does in the constructor.
            tables.push_back(ReferenceNoise::drawTable(mt));
        }
        for (const Region& r : kRegions) {
            // Filled with 99 to show that getRegion, unlike add(), replaces the old contents. It
            // also returns the buffer it was given.
            std::vector<float> got(static_cast<size_t>(r.xSize * r.ySize * r.zSize), 99.0f);
            EXPECT_EQ(noise.getRegion(got.data(), r.x, r.y, r.z, r.xSize, r.ySize, r.zSize, r.xScale,
                                      r.yScale, r.zScale),
                      got.data());
            const std::vector<float> want = ReferenceNoise::octaveImprovedRegion(
                tables, r.x, r.y, r.z, r.xSize, r.ySize, r.zSize, r.xScale, r.yScale, r.zScale);
            EXPECT_EQ(got, want) << "region ySize " << r.ySize;
        }
    }
    Random random(1);
    // With no octaves there is nothing to sum, but the buffer must still be cleared: its 3s become
    // 0.
    const OctaveImprovedNoise none(random, 0);
    std::vector<float> buffer(4, 3.0f);
    none.getRegion(buffer.data(), 0.0f, 0.0f, 0.0f, 2, 1, 2, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(buffer, std::vector<float>(4, 0.0f));
}
