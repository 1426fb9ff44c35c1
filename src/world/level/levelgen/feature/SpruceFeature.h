#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The spruce: height 6..9, on the shared trunk, with a cone of leaf layers
// whose radius grows from the top down and falls back now and then.
class SpruceFeature : public TreeFeature {
public:
    explicit SpruceFeature(bool update);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
