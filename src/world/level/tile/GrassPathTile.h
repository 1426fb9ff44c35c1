#pragma once

#include "world/level/tile/Tile.h"

// The grass path (id 198).
class GrassPathTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;

    GrassPathTile();
};
