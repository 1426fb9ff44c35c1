#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The savanna's tree: a thin bent trunk of log2 (data 0) with a flat canopy
// of leaves2, and sometimes a second branch with a canopy of its own.
class SavannaTreeFeature : public TreeFeature {
public:
    explicit SavannaTreeFeature(bool update);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

private:
    // Leaves2 where the tile is air or leaves.
    void _placeLeaf(TileSource& region, int x, int y, int z) const;
};
