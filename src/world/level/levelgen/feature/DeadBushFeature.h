#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A few dead bushes.
class DeadBushFeature : public Feature {
public:
    DeadBushFeature();

    // Descends to one below the first tile that is neither air nor leaves
    // (or a dead bush), then 4 attempts at +- (8, 4, 8), drawn z, y, x: a
    // free spot where a dead bush survives gets one, with flags 2. Always
    // true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
