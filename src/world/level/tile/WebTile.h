#pragma once

#include "world/level/tile/Tile.h"

// The cobweb (id 30).
class WebTile : public Tile {
public:
    WebTile();
};
