#pragma once

#include "world/level/TileID.h"

class Random;

// Chooses the tile of each position of a box filled through it.
class BlockSelector {
public:
    virtual ~BlockSelector() = default;
    // Sets `nextTile` for local (x, y, z); isEdge for the box's faces.
    virtual void next(Random& random, int x, int y, int z, bool isEdge) = 0;

    // The tile chosen by the last call.
    FullTile nextTile;
};
