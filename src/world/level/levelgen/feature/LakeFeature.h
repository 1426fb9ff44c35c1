#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A small lake of water or lava: the union of 4 to 7 random ellipsoids in a
// 16 by 8 by 16 box whose corner lies 8 lower in x and z than the position.
// Its whole shell is tested before anything is written, so a lake is placed
// whole or not at all; a lava lake rims its shell with stone.
class LakeFeature : public Feature {
public:
    // `tile`: the liquid of the lower half; the upper half is air.
    explicit LakeFeature(TileID tile);

    // Sinks through air at the box's corner first. False when the shell
    // meets liquid above the surface or open ground below it.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const TileID tile;
    const TileID upperTile = 0;
};
