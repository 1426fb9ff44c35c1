#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A vein: a short random worm of size + 1 overlapping balls that turns stone
// (any variant) and netherrack into the ore tile.
class OreFeature : public Feature {
public:
    // `size` is at least 1.
    OreFeature(FullTile ore, int size);

    // (x, y, z) is the corner of a 16 by 16 column area: the worm runs
    // through (x + 8, z + 8) within size / 8 blocks, from y + 2..4 to
    // y + 2..4. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const FullTile ore;
    const int size;
};
