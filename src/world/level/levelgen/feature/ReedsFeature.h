#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A scatter of reed columns beside water.
class ReedsFeature : public Feature {
public:
    ReedsFeature();

    // 20 attempts at (x, y, z) +- (4, 0, 4): at a free spot with water beside
    // the tile below, a column of 2 + nextInt(nextInt(3) + 1) levels, each
    // set where reeds survive (flags 4). Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
