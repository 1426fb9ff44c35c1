#pragma once

#include "world/level/tile/DirectionalTile.h"

// The cocoa pod (id 127). Data bits 0-1 are the direction of its log, bits
// 2-3 the age 0-2.
class CocoaTile : public DirectionalTile {
public:
    // One texture per age.
    TextureAtlasTextureItem textures;

    CocoaTile();
};
