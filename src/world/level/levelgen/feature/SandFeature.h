#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A disc of sand or gravel in the ground under water.
class SandFeature : public Feature {
public:
    SandFeature(FullTile tile, int radius);

    // (x, y, z) is the centre, which must be water (false, no draw,
    // otherwise). Dirt and grass become the tile in the disc's columns from
    // y - 2 to y + 2.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const FullTile tile;
    const int radius;
};
