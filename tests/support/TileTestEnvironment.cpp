/*
 * Fills the registries on the first call and turns a missing atlas into a test failure or a
 * process exit.
 */
#include "support/TileTestEnvironment.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/TestAppPlatform.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace TileTestEnvironment {

void missingPicture(const std::string& file, const std::string& assetRoot) {
    const std::string message = "no " + file + " under " + assetRoot +
                                ": the pictures are drawn by the build (make build, or the kubrin_textures target)";
    // Null while no test runs. ADD_FAILURE does not stop the test, so control returns to the
    // caller.
    if (testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << message;
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    // _Exit flushes no streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    // Not exit(): worker threads may be running, and nothing here is worth
    // tearing down.
    std::_Exit(1);
}

void registerTiles() {
    // Slot 1 marks the registry as filled; a failed atlas load returns before initTiles(), so a
    // later call tries again.
    if (Tile::tiles[1] != nullptr) {
        return;
    }
    const TestAppPlatform platform;
    auto atlas = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    if (!atlas->loadMetaFile(platform)) {
        missingPicture("images/terrain.meta", platform.assetRoot);
        return;
    }
    Material::initMaterials();
    // Must precede initTiles(), as the tiles take their textures from this atlas.
    Tile::setTextureAtlas(atlas);
    Tile::initTiles();
}

} // namespace TileTestEnvironment
