#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A lava source in netherrack: in a wall, or (insideRock) only in a hole
// enclosed by rock on its four sides and below.
class HellSpringFeature : public Feature {
public:
    HellSpringFeature(TileID liquid, bool insideRock);

    // False unless netherrack lies above and the position is air or
    // netherrack. The liquid (flags 4, no tick) goes in with five rock
    // neighbours, or, unless insideRock, with four and one open. True
    // otherwise.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const TileID liquid;
    const bool insideRock;
};
