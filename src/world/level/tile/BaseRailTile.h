#pragma once

#include "world/level/tile/Tile.h"

// The base of the rails; the data is the rail shape 0-9.
class BaseRailTile : public Tile {
public:
    // Never curved; the support check reads data bits 0-2.
    bool straightOnly = false;

    BaseRailTile(int id, bool straightOnly);
};
