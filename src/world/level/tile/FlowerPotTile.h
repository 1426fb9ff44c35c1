#pragma once

#include "world/level/tile/EntityTile.h"

// The flower pot (id 140); data 1 once a plant is in it.
class FlowerPotTile : public EntityTile {
public:
    FlowerPotTile();

    // Only stores the tile: its translucency stays the constructor's.
    Tile& init() override;
};
