#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A scatter of water lilies.
class WaterlilyFeature : public Feature {
public:
    WaterlilyFeature();

    // 10 attempts at (x, y, z) +- (8, 4, 8): a free spot where a lily may be
    // placed gets one, with flags 2. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
