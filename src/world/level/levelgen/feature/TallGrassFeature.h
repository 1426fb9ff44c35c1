#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A scatter of tall grass or ferns.
class TallGrassFeature : public Feature {
public:
    TallGrassFeature(TileID tile, int data);

    // scatter with 90 attempts and spread 8. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
    // Descends through air and leaves (not below y 0) to the ground, then
    // tries `attempts` spots at the ground +- (spread, 4, spread) (no x and z
    // draws with spread 0): a free spot where the plant survives gets it,
    // with flags 4.
    void scatter(TileSource& region, int x, int y, int z, Random& random, int attempts, int spread) const;

    const TileID tile;
    const int data;
};
