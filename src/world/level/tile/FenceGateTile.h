#pragma once

#include "world/level/tile/Tile.h"

// The fence gates (ids 107 and 183-187). Data bits 0-1 are the direction,
// bit 2 open.
class FenceGateTile : public Tile {
public:
    int32_t woodKind = 0;

    FenceGateTile(int id, int woodKind);
};
