#pragma once

#include "world/level/levelgen/feature/Feature.h"

// Vines up a wall.
class VinesFeature : public Feature {
public:
    VinesFeature();

    // From y to 127, a free height gets a vine on the first side (facing 2, 3,
    // 4, 5) it may cling to (flags 2); a blocked height moves the column to
    // the start +- 3 in x and z. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
