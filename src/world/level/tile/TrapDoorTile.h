#pragma once

#include "world/level/tile/Tile.h"

// The trapdoor (id 96). Data bits 0-1 are the side of the hinge, bit 2 open.
class TrapDoorTile : public Tile {
public:
    TrapDoorTile();
};
