#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A disc of clay in the dirt under water.
class ClayFeature : public Feature {
public:
    // `tile` is the clay the decorator names; the placement writes clay
    // itself.
    ClayFeature(TileID tile, int radius);

    // (x, y, z) is the centre, which must be water or clay (false, no draw,
    // otherwise). Dirt becomes clay in the disc's columns from y - 1 to
    // y + 1.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const TileID tile;
    const int radius;
};
