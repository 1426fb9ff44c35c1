#pragma once

#include "world/level/tile/Tile.h"

// The base of the stone and wood slabs. Data bits 0-2 are the kind; bit 3
// (value 8) puts a half slab in the upper half of its cell.
class SlabTile : public Tile {
public:
    // A double slab.
    bool fullSize = false;

    SlabTile(int id, bool fullSize, const Material& material);
};
