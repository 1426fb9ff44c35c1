#include "support/TileTestEnvironment.h"

#include "Core/Resources/TextureAtlas.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace TileTestEnvironment {

void useRepositoryAssets() {
    const char* root = std::getenv("KUBRIN_ASSET_ROOT");
    if (root == nullptr || *root == '\0') {
        const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data";
        setenv("KUBRIN_ASSET_ROOT", data.lexically_normal().c_str(), 1);
    }
}

void registerTiles() {
    if (Tile::tiles[1] != nullptr) {
        return;
    }
    useRepositoryAssets();
    auto atlas = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    ASSERT_TRUE(atlas->loadMetaFile()) << "KUBRIN_ASSET_ROOT must name the repository's data folder";
    Material::initMaterials();
    Tile::setTextureAtlas(atlas);
    Tile::initTiles();
}

} // namespace TileTestEnvironment
