#pragma once

#include "world/level/levelgen/feature/MegaTreeFeature.h"

// The giant pine and, with isSpruce, the giant spruce of the mega taigas: a
// 2 by 2 spruce trunk under a ragged cone of leaves, 3..7 layers deep for the
// pine and baseHeight + 0..4 for the spruce.
class MegaPineTreeFeature : public MegaTreeFeature {
public:
    MegaPineTreeFeature(bool update, bool isSpruce);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const bool isSpruce;
};
