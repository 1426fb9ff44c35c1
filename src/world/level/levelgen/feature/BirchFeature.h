#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The small birch: height 5..7, a super birch 5..13. Birches never carry
// trunk vines.
class BirchFeature : public TreeFeature {
public:
    BirchFeature(bool update, bool superBirch);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const bool superBirch;
};
