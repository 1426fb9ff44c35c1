#pragma once

#include "world/level/tile/Tile.h"

// Grass (id 2).
class GrassTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideSnowTexture;
    TextureUVSet carriedTopTexture;
    TextureUVSet sideTexture;
    TextureUVSet carriedSideTexture;

    GrassTile();
};
