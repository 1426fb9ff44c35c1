/*
 * Checks that resetSnow puts back a biome's own starting snow cover, 0.125, 0.25 or 0 here, after
 * the test has overwritten it with different values, so that a reset doing nothing would fail.
 */
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace BiomeId;

class BiomeTest : public testing::Test {
protected:
    void SetUp() override { Biome::initBiomes(); }
};

TEST_F(BiomeTest, ResetSnowRestoresTheStartingCover) {
    Biome* frozen = Biome::getBiome(kFrozenOcean);
    Biome* spikes = Biome::getBiome(kIcePlains + kMutated);
    frozen->snowAccumulation = 0.0f;
    spikes->snowAccumulation = 0.4f;
    Biome::plains->snowAccumulation = 0.1f;
    Biome::resetSnow();
    EXPECT_EQ(frozen->getSnowAccumulation(), 0.125f);
    EXPECT_EQ(spikes->getSnowAccumulation(), 0.25f);
    EXPECT_EQ(Biome::plains->getSnowAccumulation(), 0.0f);
}

} // namespace
