#pragma once

#include "world/level/tile/BushTile.h"

// The dead bush (id 32): stands on sand and hardened clay, drops nothing but
// itself, and that only to shears.
class DeadBush : public BushTile {
public:
    DeadBush();

    int getResource(Random& random, int data, int bonus) const override;
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
    // Sand, hardened clay, stained hardened clay and podzol.
    bool canStandOn(TileID below) const override;
};
