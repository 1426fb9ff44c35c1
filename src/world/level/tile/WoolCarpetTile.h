#pragma once

#include "world/level/tile/Tile.h"

// The carpet (id 171); the data is its colour, as for wool.
class WoolCarpetTile : public Tile {
public:
    WoolCarpetTile();
};
