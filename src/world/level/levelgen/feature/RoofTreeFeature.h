#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The roofed forest's tree: a 2 by 2 trunk of dark wood (log2 and leaves2,
// data 1) whose top leans up to two blocks aside, a wide flat canopy and
// short hanging branches. (x, y, z) is the -x -z column of the base.
class RoofTreeFeature : public TreeFeature {
public:
    explicit RoofTreeFeature(bool update);

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

private:
    // Leaves2 where the tile is air or of the melon and pumpkin material.
    void _placeLeaf(TileSource& region, int x, int y, int z) const;
    // One draw: six in seven a vine where the tile is air.
    void _placeVine(TileSource& region, Random& random, int x, int y, int z, int data) const;
};
