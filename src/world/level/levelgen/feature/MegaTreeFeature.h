#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/levelgen/feature/TreeFeature.h"

#include <cstdint>

// The base of the 2 by 2 giant trees: their height range and the steps they
// share. Positions are the -x -z column of the base, one above the ground.
class MegaTreeFeature : public TreeFeature {
public:
    MegaTreeFeature(bool update, int32_t baseHeight, int32_t heightInterval, int32_t trunkType,
                    int32_t leafType);

    // baseHeight + nextInt(3), plus nextInt(heightInterval) when that is
    // above 1.
    int calcTreeHeight(Random& random) const;
    // Inside y 1..127 with room for height + 2 levels, and the square of
    // radius 1 at the base and 2 above it, around the -x -z column, holding
    // only air, leaves, grass or dirt.
    bool isFree(TileSource& region, const TilePos& pos, int height) const;
    // On grass, dirt or podzol (not below y 2): the four ground tiles become
    // dirt (flags 2). False otherwise.
    bool prepareGround(TileSource& region, const TilePos& pos) const;
    // One layer of leaves: the union of the discs of radius r around the
    // four trunk columns, written over air and leaves.
    void placeDoubleTrunkLeaves(TileSource& region, const TilePos& centre, int r) const;
    // One disc of radius r, written over air and leaves.
    void placeSingleTrunkLeaves(TileSource& region, const TilePos& centre, int r) const;

    const int32_t baseHeight;
    const int32_t heightInterval;

private:
    void _placeLeafIfOpen(TileSource& region, int x, int y, int z) const;
};
