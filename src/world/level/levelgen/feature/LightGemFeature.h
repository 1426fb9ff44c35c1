#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A cluster of glowstone hanging from a netherrack ceiling.
class LightGemFeature : public Feature {
public:
    LightGemFeature();

    // placeCluster.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    // False unless (x, y, z) is air under netherrack. Glowstone there, then
    // 1500 attempts within +- 7 in x and z and 0..11 below: an air spot with
    // exactly one glowstone neighbour becomes glowstone (flags 2). True.
    static bool placeCluster(TileSource& region, int x, int y, int z, Random& random);
};
