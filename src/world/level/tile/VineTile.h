#pragma once

#include "world/level/tile/Tile.h"

// The vine (id 106); data bit j clings to the side in horizontal direction j
// (0 +z, 1 -x, 2 -z, 3 +x).
class VineTile : public Tile {
public:
    // The inventory icon.
    TextureUVSet carriedTexture;

    VineTile();
};
