/*
 * Adds to TreeFeature only a constructor and a place that picks the height.
 */
#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The small oak: height 4..6.
class OakFeature : public TreeFeature {
public:
    explicit OakFeature(bool update);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
