#pragma once

#include "world/level/levelgen/feature/Feature.h"

// Placed exactly as a glowstone cluster (LightGemFeature::placeCluster).
class HellPortalFeature : public Feature {
public:
    HellPortalFeature();

    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
