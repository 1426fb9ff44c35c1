#pragma once

#include "world/level/TileSourceListener.h"

// Receives the events of a level. The level also adds its listeners to every
// TileSource it knows, so they receive the tile-source events too.
class LevelListener : public TileSourceListener {
public:
    ~LevelListener() override = default;
};
