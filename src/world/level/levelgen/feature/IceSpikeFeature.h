#pragma once

#include "world/level/levelgen/feature/Feature.h"

// A tall cone of packed ice on snowy ground, mirrored below its base where it
// is wide, with a stalk of packed-ice columns down to y 51.
class IceSpikeFeature : public Feature {
public:
    IceSpikeFeature();

    // Descends through air (not below y 2) to the ground, which must be a
    // snow block (false otherwise). Packed ice (flags 4) replaces only air,
    // dirt, snow blocks and ice, and in the stalk packed ice too.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
