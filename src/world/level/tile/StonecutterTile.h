#pragma once

#include "world/level/tile/Tile.h"

#include <array>

// The stonecutter (id 245).
class StonecutterTile : public Tile {
public:
    std::array<TextureUVSet, 4> textures;

    StonecutterTile();
};
