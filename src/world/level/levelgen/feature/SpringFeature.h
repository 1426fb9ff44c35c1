#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A liquid source in a stone cave wall.
class SpringFeature : public Feature {
public:
    explicit SpringFeature(TileID liquid);

    // False unless stone lies above and below (x, y, z) and the position is
    // air or stone. With three stone sides and one open side the liquid is
    // placed (flags 4) and, when that changed the tile, ticked at once, so
    // it starts to flow during generation. True otherwise.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const TileID liquid;
};
