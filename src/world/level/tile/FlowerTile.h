#pragma once

#include "world/level/tile/BushTile.h"

#include <array>
#include <cstdint>

// The flowers: type 0 (id 37, the dandelion) and type 1 (id 38, nine kinds);
// the data is the kind. Bone meal scatters new flowers over the grass around.
class FlowerTile : public BushTile {
public:
    int32_t type = 0;
    // One slot per type; only the tile's own is filled.
    std::array<TextureAtlasTextureItem, 2> textures;

    FlowerTile(int id, int type);

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // "<description id>.<kind name>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    // The kind.
    int getSpawnResourcesAuxValue(int data) const override;
    // 48 random walks over the grass, each planting a flower (this one 7 in
    // 8, the other type else) where it ends on air; always true.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
};
