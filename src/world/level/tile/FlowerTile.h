#pragma once

#include "world/level/tile/BushTile.h"

#include <array>

// The flowers: type 0 (id 37) and type 1 (id 38); the data is the kind.
class FlowerTile : public BushTile {
public:
    int32_t type = 0;
    // One slot per type; only the tile's own is filled.
    std::array<TextureAtlasTextureItem, 2> textures;

    FlowerTile(int id, int type);
};
