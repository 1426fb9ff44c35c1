#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A boulder of three overlapping small balls of one tile.
class TileBlobFeature : public Feature {
public:
    TileBlobFeature(FullTile tile, int startRadius);

    // Sinks (not to y 3 or below) until grass, dirt, stone or podzol lies
    // below; false when no ground is found. Each ball, of half-sizes radius
    // + 0..1, overwrites whatever is there (flags 4); the next moves by -1..0
    // (radius 0) in x, y and z. True.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const FullTile tile;
    const int startRadius;
};
