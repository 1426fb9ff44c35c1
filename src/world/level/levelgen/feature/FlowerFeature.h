#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A patch of one flower (or any small plant given as a tile and data).
class FlowerFeature : public Feature {
public:
    explicit FlowerFeature(FullTile plant);

    // scatter with the feature's plant. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
    // 64 attempts at (x, y, z) +- (8, 4, 8): a free spot where the plant
    // survives gets it, with flags 2.
    void scatter(TileSource& region, int x, int y, int z, FullTile plant, Random& random) const;

    const FullTile plant;
};
