/*
 * Checks that the skin cache turns the raw bytes a player carries into a registered texture,
 * follows changes of those bytes and drops players that go undrawn. Each test builds its own
 * texture manager, cache and world, so no entries carry over.
 */
#include "client/renderer/entity/PlayerSkinTextures.h"

#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/PlayerWorld.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a 64 x 64 picture of four bytes per pixel, 16384 in all. The first byte of each pixel is
// the given value and the rest are 255, so pixels[0] tells which skin was used.
std::string solidSkin(uint8_t red) {
    std::string bytes(16384, '\xff');
    for (size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = static_cast<char>(red);
    }
    return bytes;
}

TEST(PlayerSkinTexturesTest, FollowsTheSkinThePlayerCarries) {
    TestAppPlatform platform;
    TextureManager textures(platform);
    PlayerSkinTextures skins(&textures);
    PlayerWorld world;
    Player& player = *world.player;

    // Nothing usable yet: the renderer falls back to the default skin.
    EXPECT_EQ(skins.textureFor(player), nullptr);

    player.skin = solidSkin(10);
    const TextureResource* first = skins.textureFor(player);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(textures.isRegistered(first));
    EXPECT_EQ(first->image.pixels[0], 10);
    // Unchanged bytes give the same texture again.
    EXPECT_EQ(skins.textureFor(player), first);

    player.skin = solidSkin(20);
    const TextureResource* second = skins.textureFor(player);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->image.pixels[0], 20);

    // A 64 x 32 picture is brought to the full layout.
    player.skin = std::string(8192, '\x30');
    ASSERT_NE(skins.textureFor(player), nullptr);
    EXPECT_EQ(skins.textureFor(player)->image.pixels.size(), 16384u);

    // Bytes that make no picture give no texture, not the previous one.
    player.skin = std::string(100, '\x40');
    EXPECT_EQ(skins.textureFor(player), nullptr);
    // The player keeps its entry even while its bytes give no texture.
    EXPECT_EQ(skins.size(), 1u);
}

TEST(PlayerSkinTexturesTest, ForgetsPlayersNoLongerDrawn) {
    TestAppPlatform platform;
    TextureManager textures(platform);
    PlayerSkinTextures skins(&textures);
    PlayerWorld world;
    world.player->skin = solidSkin(1);
    const TextureResource* texture = skins.textureFor(*world.player);
    ASSERT_NE(texture, nullptr);

    // Exactly kUnusedFrames frames without a draw are tolerated; the next one removes the entry
    // and unregisters its texture.
    for (uint32_t i = 0; i < PlayerSkinTextures::kUnusedFrames; ++i) {
        skins.nextFrame();
    }
    EXPECT_EQ(skins.size(), 1u);
    skins.nextFrame();
    EXPECT_EQ(skins.size(), 0u);
    EXPECT_FALSE(textures.isRegistered(texture));
}

} // namespace
