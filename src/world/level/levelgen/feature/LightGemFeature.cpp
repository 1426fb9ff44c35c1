/*
 * Grows the cluster from one glowstone under the ceiling by testing random spots against what is
 * already in the world. Each glowstone placed is seen by later attempts, so the result depends on
 * their order. place adds nothing to placeCluster, which is static and can run without a feature
 * object.
 */
#include "world/level/levelgen/feature/LightGemFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

using namespace FeatureTiles;

LightGemFeature::LightGemFeature() : Feature(false) {}

bool LightGemFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    return placeCluster(region, x, y, z, random);
}

bool LightGemFeature::placeCluster(TileSource& region, int x, int y, int z, Random& random) {
    if (region.getTile(x, y, z) != kAir || region.getTile(x, y + 1, z) != kNetherrack) {
        return false;
    }
    const FullTile glowstone(kGlowstone, 0);
    // The seed comes before the attempts, which need a glowstone neighbour to attach to.
    region.setTileAndData(x, y, z, glowstone, 2);
    for (int attempt = 0; attempt < 1500; ++attempt) {
        const int xx = x + _scatter(random, 8);
        const int yy = y - static_cast<int>(random.nextInt(12));
        const int zz = z + _scatter(random, 8);
        if (&_materialOf(region.getTile(xx, yy, zz)) != Material::air) {
            continue;
        }
        const TileID around[6] = {region.getTile(xx - 1, yy, zz), region.getTile(xx + 1, yy, zz),
                                  region.getTile(xx, yy - 1, zz), region.getTile(xx, yy + 1, zz),
                                  region.getTile(xx, yy, zz - 1), region.getTile(xx, yy, zz + 1)};
        int count = 0;
        for (const TileID near : around) {
            count += near == kGlowstone ? 1 : 0;
        }
        // A spot touching two or more stays empty, which keeps the cluster in thin, branching
        // strands.
        if (count == 1) {
            region.setTileAndData(xx, yy, zz, glowstone, 2);
        }
    }
    return true;
}
