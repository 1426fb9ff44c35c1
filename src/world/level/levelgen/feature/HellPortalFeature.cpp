/*
 * Delegates to the static cluster routine of LightGemFeature, so a change there changes this
 * feature as well.
 */
#include "world/level/levelgen/feature/HellPortalFeature.h"

#include "world/level/levelgen/feature/LightGemFeature.h"

HellPortalFeature::HellPortalFeature() : Feature(false) {}

bool HellPortalFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    return LightGemFeature::placeCluster(region, x, y, z, random);
}
