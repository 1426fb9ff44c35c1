#pragma once

#include "world/level/tile/Tile.h"

// The carpet (id 171); the data is its colour, as for wool.
class WoolCarpetTile : public Tile {
public:
    WoolCarpetTile();

    // Mobs walk over it.
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
};
