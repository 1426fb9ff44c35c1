#include "support/TileTestEnvironment.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/TestAppPlatform.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace TileTestEnvironment {

void registerTiles() {
    if (Tile::tiles[1] != nullptr) {
        return;
    }
    const TestAppPlatform platform;
    auto atlas = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    ASSERT_TRUE(atlas->loadMetaFile(platform)) << "no terrain.meta under " << platform.assetRoot;
    Material::initMaterials();
    Tile::setTextureAtlas(atlas);
    Tile::initTiles();
}

} // namespace TileTestEnvironment
