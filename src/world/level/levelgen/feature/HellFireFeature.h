#pragma once

#include "world/level/levelgen/feature/Feature.h"

// Fire scattered on netherrack.
class HellFireFeature : public Feature {
public:
    HellFireFeature();

    // 64 attempts at (x, y, z) +- (8, 4, 8): air over netherrack catches fire
    // (flags 2). Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
