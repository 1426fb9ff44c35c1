#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A patch of melons.
class MelonFeature : public Feature {
public:
    MelonFeature();

    // 64 attempts at (x, y, z) +- (8, 4, 8), drawn z, y, x: a spot over grass
    // where a melon may be placed gets one, with flags 2. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
