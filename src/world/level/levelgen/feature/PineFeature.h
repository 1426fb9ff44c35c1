#pragma once

#include "world/level/levelgen/feature/Feature.h"

// The tall pine: a bare trunk of spruce logs (17:1) under a crown of spruce
// leaves (18:1) that widens downwards and narrows at its bottom level.
class PineFeature : public Feature {
public:
    explicit PineFeature(bool update);

    // (x, y, z) is the tile above the ground; false when a test fails before
    // anything is written.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
