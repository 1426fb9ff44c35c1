#pragma once

#include "world/level/tile/Tile.h"

// Podzol (id 243).
class PodzolTile : public Tile {
public:
    TextureUVSet dirtTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;

    PodzolTile();
};
