/*
 * Checks the 16 by 16 light table and the biome colour map by building them into a plain
 * TextureResource and reading the bytes back. LightTexture rebuilds in update() when its
 * parameters have moved far enough, and its static getTexels() and getColor() read the table, so
 * each test calls update() before them. ColourMap fills its target in refresh(), and getColor()
 * then looks colours up in it.
 */
#include "client/renderer/texture/LightTexture.h"

#include "client/renderer/texture/ColourMap.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/ScopedBiome.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A linear ramp over the 16 light levels: level 0 gives 0, level 15 gives exactly 1.
std::array<float, 16> _ramp() {
    std::array<float, 16> ramp{};
    for (int i = 0; i < 16; ++i) {
        ramp[static_cast<size_t>(i)] = static_cast<float>(i) / 15.0f;
    }
    return ramp;
}

class LightTextureTest : public ::testing::Test {
protected:
    // The result points at the fixture's ramp rather than holding one, so it must not outlive the
    // fixture.
    LightTexture::Params params(float skyBrightness, int32_t dimension = 0) {
        LightTexture::Params p;
        p.sunrise = Color(0.0f, 0.0f, 0.0f, 0.0f);
        p.dimensionId = dimension;
        p.skyBrightness = skyBrightness;
        p.ramp = &ramp;
        return p;
    }
    std::array<float, 16> ramp = _ramp();
    TextureResource target;
};

TEST_F(LightTextureTest, StartsBlueAndRebuildsOnlyPastTheTolerances) {
    LightTexture light(target);
    // 16 by 16 texels of four bytes make 1024.
    ASSERT_EQ(target.image.pixels.size(), 1024u);
    EXPECT_EQ(target.image.pixels[0], 0);
    EXPECT_EQ(target.image.pixels[2], 255);
    EXPECT_TRUE(light.update(params(0.5f)));
    // 0.505 is only 0.005 from the brightness last built and is skipped; 0.52 is 0.02 from it and
    // rebuilds.
    EXPECT_FALSE(light.update(params(0.505f)));
    EXPECT_TRUE(light.update(params(0.52f)));
    LightTexture::Params gamma = params(0.52f);
    gamma.gamma = 0.5f;
    EXPECT_TRUE(light.update(gamma));
    LightTexture::Params flash = gamma;
    flash.skyFlash = 2;
    EXPECT_TRUE(light.update(flash));
    // A night-vision strength change matters only while the effect is on.
    LightTexture::Params off = flash;
    off.nightVisionStrength = 0.3f;
    EXPECT_FALSE(light.update(off));
}

TEST_F(LightTextureTest, FullLightIsBrightAndDarknessDim) {
    LightTexture light(target);
    ASSERT_TRUE(light.update(params(1.0f)));
    const auto& t = LightTexture::getTexels();
    // Sky 15, block 0: daylight; sky 0, block 0: near black.
    EXPECT_GT(t[(15 * 16) * 4], 200);
    EXPECT_LT(t[0], 20);
    EXPECT_EQ(t[3], 255);
    // Block light is warmer than sky light: red leads blue.
    EXPECT_GT(t[8 * 4], t[8 * 4 + 2]);
}

TEST_F(LightTextureTest, TheNetherDependsOnlyOnBlockLight) {
    LightTexture light(target);
    ASSERT_TRUE(light.update(params(0.7f, 1)));
    const auto& t = LightTexture::getTexels();
    for (int row = 1; row < 16; ++row) {
        for (int i = 0; i < 64; ++i) {
            // A row is 64 bytes. Each row must equal row 0, byte for byte, which means that sky
            // light has no effect.
            ASSERT_EQ(t[static_cast<size_t>(row * 64 + i)], t[static_cast<size_t>(i)]) << row;
        }
    }
}

TEST_F(LightTextureTest, LevelFifteenSamplesHalfwayBetweenTheLastTwoTexels) {
    LightTexture light(target);
    ASSERT_TRUE(light.update(params(1.0f, 1)));
    const auto& t = LightTexture::getTexels();
    // 240 is level 15 times 16. Scaled to the 16 texels it lands on 15.0, midway between the texel
    // centres 14.5 and 15.5, hence the mean of texels 14 and 15.
    const Color sample = LightTexture::getColor(240u);
    EXPECT_NEAR(sample.r, (t[14 * 4] + t[15 * 4]) / 2.0f / 255.0f, 1e-5f);
    // Level 0 samples the first texel alone.
    EXPECT_NEAR(LightTexture::getColor(0u).r, t[0] / 255.0f, 1e-5f);
    // Out of range halves stay within the table.
    const Color high = LightTexture::getColor(0xFFFFFFFFu);
    EXPECT_GE(high.r, 0.0f);
    EXPECT_LE(high.r, 1.0f);
}

TEST(ColourMapTest, ColumnsFollowTheBiomeAndTheSnowBlend) {
    ScopedBiome plain(2, 0.5f);
    ScopedBiome snowy(3, 0.5f);
    // With no snow the right eight columns repeat the left eight. A value above 1 is the other
    // extreme and gives the snow colour in the right half.
    plain->foliageSnow = 0.0f;
    snowy->foliageSnow = 1.5f;
    TextureResource target;
    target.image = TextureData(16, 256, true);
    ColourMap map(nullptr);
    map.target = &target;
    map.refresh();
    const auto texel = [&target](int row, int column) {
        return &target.image.pixels[static_cast<size_t>((row * 16 + column) * 4)];
    };
    for (int j = 0; j < 8; ++j) {
        EXPECT_TRUE(std::equal(texel(2, j), texel(2, j) + 4, texel(2, j + 8))) << j;
        EXPECT_EQ(texel(3, j + 8)[0], 229);
        EXPECT_EQ(texel(3, j + 8)[3], 255);
    }
    EXPECT_EQ(texel(2, 1)[0], 48);
    EXPECT_EQ(texel(2, 1)[1], 76);
    EXPECT_EQ(texel(2, 1)[2], 48);
    // 0.0625 times 16 picks column 1, and 0.01 times 256 is 2.56, so row 2. The result is twice
    // the stored colour: 48 becomes 96 and 76 becomes 152.
    const Color looked = map.getColor(Color(0.0625f, 0.01f, 0.0f, 1.0f));
    EXPECT_NEAR(looked.r, 96.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(looked.g, 152.0f / 255.0f, 1e-5f);
    // Ids without a biome keep what their row held.
    target.image.pixels[static_cast<size_t>(200 * 64)] = 7;
    // The check has a meaning only while no biome is registered under id 200.
    if (Biome::getBiome(200) == nullptr) {
        map.refresh();
        EXPECT_EQ(target.image.pixels[static_cast<size_t>(200 * 64)], 7);
    }
}

} // namespace
