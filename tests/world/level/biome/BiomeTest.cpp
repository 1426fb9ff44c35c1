#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace BiomeId;

class BiomeTest : public testing::Test {
protected:
    void SetUp() override { Biome::initBiomes(); }
};

TEST_F(BiomeTest, TheTableHoldsFortyBasesAndTheirVariants) {
    int32_t bases = 0;
    int32_t variants = 0;
    for (int32_t id = 0; id < Biome::kBiomeCount; ++id) {
        if (const Biome* biome = Biome::getBiome(id)) {
            EXPECT_EQ(biome->id, id);
            if (id >= kMutated) {
                ++variants;
                ASSERT_NE(Biome::getBiome(id - kMutated), nullptr) << id;
                EXPECT_EQ(biome->kind, Biome::getBiome(id - kMutated)->kind) << id;
            } else {
                ++bases;
            }
        }
    }
    EXPECT_EQ(bases, 40);
    EXPECT_EQ(variants, 21);
    EXPECT_EQ(Biome::getBiome(kMegaTaiga + kMutated)->name, "Redwood Taiga Hills M");
    EXPECT_EQ(Biome::defaultBiome, Biome::plains);
    EXPECT_EQ(Biome::hell->id, kHell);
}

TEST_F(BiomeTest, SameKindAndTemperatureCategories) {
    const Biome* forest = Biome::getBiome(kForest);
    EXPECT_TRUE(forest->isSame(Biome::getBiome(kBirchForest)));
    EXPECT_TRUE(forest->isSame(forest));
    EXPECT_FALSE(forest->isSame(nullptr));
    EXPECT_FALSE(forest->isSame(Biome::getBiome(kTaiga)));
    struct Case {
        int32_t id, category;
    };
    const Case cases[] = {{kOcean, 0},          {kFrozenOcean, 0},  {kDeepOcean, 0}, {kFrozenRiver, 1},
                          {kColdTaiga, 1},      {kExtremeHills, 2}, {kPlains, 2},    {kJungle, 2},
                          {kSavannaPlateau, 3}, {kDesert, 3},       {kColdBeach, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Biome::getBiome(c.id)->getTemperatureCategory(), c.category) << c.id;
    }
}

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
