#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A patch of pumpkins.
class PumpkinFeature : public Feature {
public:
    PumpkinFeature();

    // 64 attempts at (x, y, z) +- (8, 4, 8), drawn z, y, x: a free spot over
    // grass where a pumpkin may be placed gets one facing nextInt(4) (drawn
    // only then), with flags 2. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
