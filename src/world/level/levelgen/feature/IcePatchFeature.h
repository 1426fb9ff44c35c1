#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A disc of packed ice in snowy ground.
class IcePatchFeature : public Feature {
public:
    IcePatchFeature(FullTile tile, int radius);

    // Descends through air (not below y 2) to the ground, which must be a
    // snow block (false, no draw, otherwise). Dirt, snow blocks and ice
    // become the tile in the disc's columns from y - 1 to y + 1.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const FullTile tile;
    const int radius;
};
