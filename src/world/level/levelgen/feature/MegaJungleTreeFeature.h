#pragma once

#include "world/level/levelgen/feature/MegaTreeFeature.h"

// The giant jungle tree: a 2 by 2 trunk hung with vines, a three-layer crown
// and sloping branches with leaf tufts below it.
class MegaJungleTreeFeature : public MegaTreeFeature {
public:
    // The decorator's is (10, 20, 3, 3).
    MegaJungleTreeFeature(bool update, int32_t baseHeight, int32_t heightInterval, int32_t trunkType,
                          int32_t leafType);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

private:
    // One draw: two in three a vine where the tile is air.
    void _placeVine(TileSource& region, Random& random, int x, int y, int z, int data) const;
};
