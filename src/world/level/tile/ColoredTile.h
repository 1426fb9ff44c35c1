#pragma once

#include "world/level/tile/Tile.h"

// Stained hardened clay (id 159), one texture per colour.
class ColoredTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    ColoredTile();
};
