#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A small sandstone well: a 5 by 5 base with a water cross in a rim, four
// pillars and a slab roof. No random draws.
class DesertWellFeature : public Feature {
public:
    DesertWellFeature();

    // Descends through air (not below y 2) to the ground, which must be
    // sand; false too when any tile of the 5 by 5 base has two air tiles
    // below it. Every write has flags 2.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
