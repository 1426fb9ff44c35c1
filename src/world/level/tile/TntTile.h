#pragma once

#include "world/level/tile/Tile.h"

// TNT (id 46); data bit 0 lights it when it is destroyed.
class TntTile : public Tile {
public:
    TextureUVSet sideTexture;
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;

    TntTile();
};
