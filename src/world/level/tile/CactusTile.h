#pragma once

#include "world/level/tile/Tile.h"

// The cactus (id 81); the data is a growth counter 0-10.
class CactusTile : public Tile {
public:
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet bottomTexture;

    CactusTile();
};
