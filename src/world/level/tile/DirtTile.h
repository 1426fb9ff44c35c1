/*
 * Dirt differs from a plain Tile only in what its constructor sets.
 */
#pragma once

#include "world/level/tile/Tile.h"

// Dirt (id 3).
class DirtTile : public Tile {
public:
    DirtTile();
};
