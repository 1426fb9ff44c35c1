#pragma once

#include "world/level/tile/EntityTile.h"

// The skull (id 144). Data bits 0-2 are the placement (1 on the ground, 2-5
// on a wall), bit 3 no drop.
class SkullTile : public EntityTile {
public:
    SkullTile();
};
