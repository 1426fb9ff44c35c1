#pragma once

#include "world/level/tile/Tile.h"

// Stairs made of a base tile. Data bits 0-1 are the side that holds the
// step, bit 2 upside down.
class StairTile : public Tile {
public:
    // Not owned; registered before the stairs.
    const Tile* baseTile = nullptr;
    // The data passed to the base tile's texture lookup.
    int32_t baseData = 0;

    StairTile(int id, const Tile& baseTile, int baseData);
};
