#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The small jungle tree: height 4..10, with the vine curtain and cocoa pods.
class JungleTreeFeature : public TreeFeature {
public:
    explicit JungleTreeFeature(bool update);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
