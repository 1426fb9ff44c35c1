#pragma once

#include "world/level/tile/HeavyTile.h"

// Gravel (id 13): drops flint 1 time in 10, more often with a fortune bonus
// (1 in 7, 1 in 4, always from level 3 on).
class GravelTile : public HeavyTile {
public:
    GravelTile();

    int getResource(Random& random, int data, int bonus) const override;
    Color getDustColor(int data) const override;
};
