/*
 * Holds Random to the 32-bit Mersenne Twister, through fixed outputs and through std::mt19937 run
 * side by side. The draws built on top of it are compared with a second Random of the same seed,
 * so the number and order of raw outputs they use is tested too. A few tests read the fields
 * seeded and haveNextNextGaussian to see how far the state is filled and whether a second Gaussian
 * is waiting.
 */
#include "util/Random.h"

#include <gtest/gtest.h>

#include <random>

TEST(RandomTest, MatchesReferenceSequence) {
    const uint32_t expected5489[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    Random seeded(5489u);
    // A default-constructed generator must act as if seeded with 5489, the default seed of
    // std::mt19937.
    Random unseeded;
    for (uint32_t v : expected5489) {
        EXPECT_EQ(seeded._genRandInt32(), v);
        EXPECT_EQ(unseeded._genRandInt32(), v);
    }
    EXPECT_EQ(Random(0u)._genRandInt32(), 2357136044u);
}

TEST(RandomTest, MatchesStdMersenneTwisterOverManyBlocks) {
    for (uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
        Random ours(seed);
        std::mt19937 reference(seed);
        // 1879 draws run through three whole blocks of 624 words and into a fourth.
        for (int i = 0; i < 624 * 3 + 7; ++i) {
            ASSERT_EQ(ours._genRandInt32(), reference()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(RandomTest, SeedsWiderThan32BitsKeepTheLowBits) {
    const int64_t wide = 0x1234'0000'0007LL;
    Random a(static_cast<uint32_t>(wide));
    Random b(7u);
    EXPECT_EQ(a._genRandInt32(), b._genRandInt32());
}

TEST(RandomTest, NextFloatEdges) {
    struct Case {
        uint32_t u;
        float expected;
    };
    // The factor is 2^-32. 4294967168 is 2^32 - 128, so its product is 1 - 2^-25, halfway between
    // two floats, and rounds to the even one, 1.0f. nextFloat can therefore return 1.0 itself, not
    // just values below it.
    const Case cases[] = {{0u, 0.0f}, {2147483648u, 0.5f}, {4294967295u, 1.0f}, {4294967168u, 1.0f}};
    for (const Case& c : cases) {
        const float f = static_cast<float>(static_cast<double>(c.u) * 2.3283064365386963e-10);
        EXPECT_EQ(f, c.expected) << c.u;
    }
    // The member draw is that conversion of the next output.
    Random r(5489u);
    EXPECT_EQ(r.nextFloat(), static_cast<float>(3499211612.0 * 2.3283064365386963e-10));
}

TEST(RandomTest, NextIntOneConsumesADraw) {
    Random a(9u);
    Random b(9u);
    // The result can only be 0, yet an output is still used up. Skipping it would shift everything
    // drawn later.
    EXPECT_EQ(a.nextInt(1), 0u);
    b._genRandInt32();
    EXPECT_EQ(a._genRandInt32(), b._genRandInt32());
}

TEST(RandomTest, ReseedingDropsTheWaitingGaussian) {
    Random r(3u);
    const float first = r.nextGaussian();
    // Takes the waiting second value, so this reseed happens with nothing stored. The pending
    // generator below covers the other case.
    r.nextGaussian();
    r.setSeed(3u);
    EXPECT_EQ(r.nextGaussian(), first);

    Random pending(3u);
    pending.nextGaussian();
    ASSERT_TRUE(pending.haveNextNextGaussian);
    pending.setSeed(3u);
    EXPECT_FALSE(pending.haveNextNextGaussian);
    EXPECT_EQ(pending.nextGaussian(), first);
}

TEST(RandomTest, GaussianPairsComeFromOnePolarDraw) {
    Random r(11u);
    Random mirror(11u);
    float a, b, s;
    // Points outside the unit circle are drawn again, and so is the origin, where the logarithm
    // and the division by s would fail. The mirror must repeat the rejected draws too, or the two
    // sequences drift apart.
    do {
        a = 2.0f * mirror.nextFloat() - 1.0f;
        b = 2.0f * mirror.nextFloat() - 1.0f;
        s = a * a + b * b;
    } while (!(s < 1.0f && s != 0.0f));
    const float m = std::sqrt(-2.0f * std::log(s) / s);
    EXPECT_EQ(r.nextGaussian(), a * m);
    // The second value comes from the same pair without new draws.
    EXPECT_EQ(r.nextGaussian(), b * m);
}

TEST(RandomTest, NextVec3DrawsZThenYThenX) {
    Random r(77u);
    Random mirror(77u);
    const Vec3 v = r.nextVec3();
    // Gaussians come in pairs, so z and y share one polar draw and x begins another.
    EXPECT_EQ(v.z, mirror.nextGaussian());
    EXPECT_EQ(v.y, mirror.nextGaussian());
    EXPECT_EQ(v.x, mirror.nextGaussian());
}

TEST(RandomTest, CopiesContinueIndependently) {
    Random original(123u);
    original._genRandInt32();
    Random copy = original;
    const uint32_t fromCopy = copy._genRandInt32();
    EXPECT_EQ(original._genRandInt32(), fromCopy);
    // Moving the copy ahead must leave the original at its third output, which fresh reaches after
    // two draws.
    copy._genRandInt32();
    copy._genRandInt32();
    Random fresh(123u);
    fresh._genRandInt32();
    fresh._genRandInt32();
    EXPECT_EQ(original._genRandInt32(), fresh._genRandInt32());
}

TEST(RandomTest, AGeneratorNeverDrawnFromAfterAReseedCostsNothingAndStaysExact) {
    Random random(1u);
    for (uint32_t seed = 0; seed < 1000; ++seed) {
        random.setSeed(seed);
    }
    EXPECT_EQ(random.seeded, 1) << "nothing but the seed";
    std::mt19937 reference(999u);
    EXPECT_EQ(random._genRandInt32(), reference());
    // The first output depends on state words 0, 1 and 397 only, so a single draw must not have
    // finished the seeding.
    EXPECT_LT(random.seeded, Random::kStateSize);
}

TEST(RandomTest, ReseedingMidSequenceAndCopiesMatchTheReference) {
    // The state is seeded lazily; a reseed, a copy taken before the seeding
    // finished and a second block must all still follow the reference.
    Random ours(99u);
    for (int i = 0; i < 5; ++i) {
        ours._genRandInt32();
    }
    ours.setSeed(7u);
    ours._genRandInt32();
    Random copy = ours;
    std::mt19937 reference(7u);
    reference();
    // Starts at 1 because both sides have already made their first draw.
    for (int i = 1; i < 624 * 2 + 3; ++i) {
        const uint32_t expected = reference();
        ASSERT_EQ(ours._genRandInt32(), expected) << i;
        ASSERT_EQ(copy._genRandInt32(), expected) << i;
    }
}

TEST(RandomTest, SeedingSideBySideEqualsSeedingEach) {
    // Nineteen seeds: one full group of sixteen and three seeded one by one.
    const uint32_t seeds[] = {0u, 1u, 2u, 5489u, 0xFFFFFFFFu, 12345u, 777u, 31u, 8u, 0x80000000u,
                              3u, 4u, 5u, 6u,    7u,          9u,     10u,  11u, 13u};
    constexpr int32_t kCount = 19;
    Random batch[kCount];
    Random* targets[kCount];
    for (int32_t i = 0; i < kCount; ++i) {
        // Puts every generator in mid-sequence, so that setSeeds has an old state to replace.
        batch[i]._genRandInt32();
        targets[i] = &batch[i];
    }
    Random::setSeeds(targets, seeds, kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        std::mt19937 reference(seeds[i]);
        EXPECT_EQ(batch[i].getSeed(), seeds[i]);
        // More than 624 draws, to reach the second block of outputs.
        for (int draw = 0; draw < 700; ++draw) {
            ASSERT_EQ(batch[i]._genRandInt32(), reference()) << "seed " << seeds[i] << " draw " << draw;
        }
    }
}
