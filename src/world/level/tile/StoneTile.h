#pragma once

#include "world/level/tile/Tile.h"

// Stone (id 1), one texture per data value.
class StoneTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    StoneTile();
};
