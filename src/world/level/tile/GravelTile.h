#pragma once

#include "world/level/tile/HeavyTile.h"

// Gravel (id 13).
class GravelTile : public HeavyTile {
public:
    GravelTile();
};
