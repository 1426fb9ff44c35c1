/*
 * Lights fires at random spots around a position where air lies directly on netherrack.
 */
#include "world/level/levelgen/feature/HellFireFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

HellFireFeature::HellFireFeature() : Feature(false) {}

bool HellFireFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int xx = x + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int zz = z + _scatter(random, 8);
        // The offsets are drawn before this test, so the number of draws does not depend on the
        // terrain.
        if (region.getTile(xx, yy, zz) == kAir && region.getTile(xx, yy - 1, zz) == kNetherrack) {
            region.setTileAndData(xx, yy, zz, FullTile(kFire, 0), 2);
        }
    }
    return true;
}
