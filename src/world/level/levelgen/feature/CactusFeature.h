#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A scatter of cactus columns.
class CactusFeature : public Feature {
public:
    CactusFeature();

    // 10 attempts at (x, y, z) +- (8, 4, 8): at a free spot a column of
    // 1 + nextInt(nextInt(3) + 1) levels, each set where a cactus survives
    // (flags 4). Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
