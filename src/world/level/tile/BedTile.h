#pragma once

#include "world/level/tile/DirectionalTile.h"

#include <array>

// The bed (id 26). Data bits 0-1 are the direction from foot to head, bit 2
// occupied, bit 3 the head.
class BedTile : public DirectionalTile {
public:
    std::array<TextureUVSet, 6> textures;

    BedTile();
};
