#pragma once

#include "world/level/tile/DirectionalTile.h"

#include <array>

// The end portal frame (id 120); data bits 0-1 are the facing, bit 2 an eye.
class EndPortalFrameTile : public DirectionalTile {
public:
    std::array<TextureUVSet, 3> frameTextures;
    TextureUVSet endStoneTexture;

    EndPortalFrameTile();
};
