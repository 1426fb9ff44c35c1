#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OctaveSimplexNoiseTest, EachOctaveTakes259DrawsAndASeedGivesOneNoise) {
    Random random(7);
    const OctaveSimplexNoise noise(random, 3);
    Random replay(7);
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
