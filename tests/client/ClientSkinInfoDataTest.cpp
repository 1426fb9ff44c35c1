/*
 * Checks which skin sizes are accepted and how long the skin's texture stays registered. A full
 * picture is 64 x 64 pixels of 4 bytes, 16384 in all.
 */
#include "client/ClientSkinInfoData.h"

#include "client/renderer/texture/TextureManager.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <string>

TEST(ClientSkinInfoDataTest, AcceptsOnlySkinsThatConvertToAWholePicture) {
    ClientSkinInfoData skin(0);
    EXPECT_FALSE(skin.hasSkin());
    ASSERT_EQ(skin.getDataSize(), 16384);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(skin.getData()), 16384), std::string(16384, '\0'));

    skin.setSkin(1, std::string(16384, '\x11'));
    EXPECT_TRUE(skin.hasSkin());
    EXPECT_EQ(skin.slim, 1);
    EXPECT_EQ(skin.getData()[100], 0x11);

    // 100 bytes fit no picture, so the call must change nothing: the slim flag stays 1 although 0
    // was passed.
    skin.setSkin(0, std::string(100, '\x22'));
    EXPECT_EQ(skin.slim, 1);
    EXPECT_EQ(skin.getData()[100], 0x11);

    ClientSkinInfoData classic(0);
    // 8192 bytes are a 64 x 32 picture, which is converted to the full 64 x 64.
    classic.setSkin(0, std::string(8192, '\x33'));
    EXPECT_TRUE(classic.hasSkin());
    EXPECT_EQ(classic.getDataSize(), 16384);
    EXPECT_EQ(classic.getData()[0], 0x33);
    ASSERT_NE(classic.getTexture(), nullptr);
    EXPECT_EQ(classic.getTexture()->width, 64);
    EXPECT_EQ(classic.getTexture()->height, 64);
}

TEST(ClientSkinInfoDataTest, TextureIsListedWithTheTextureManagerForItsLifetime) {
    TestAppPlatform platform;
    TextureManager textures(platform);
    const TextureResource* texture = nullptr;
    {
        // Declared after the manager and in an inner scope, so the skin is destroyed while the
        // manager still exists.
        ClientSkinInfoData skin(0, &textures);
        texture = &skin.getTextureResource();
        EXPECT_TRUE(textures.isRegistered(texture));
    }
    // The pointer dangles by now: it serves only as a key and must not be dereferenced.
    EXPECT_FALSE(textures.isRegistered(texture));
}
