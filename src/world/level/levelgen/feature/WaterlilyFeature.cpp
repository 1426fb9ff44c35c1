/*
 * Tries ten random spots around a start point and sets a lily on each one that is air and that the
 * lily tile itself accepts.
 */
#include "world/level/levelgen/feature/WaterlilyFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

WaterlilyFeature::WaterlilyFeature() : Feature(false) {}

bool WaterlilyFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const Tile* lily = Tile::tiles[kWaterlily];
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int xx = x + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int zz = z + _scatter(random, 8);
        // The tile's own mayPlace decides what a lily can rest on; no search for a water surface
        // happens here.
        if (region.getTile(xx, yy, zz) == kAir && lily != nullptr && lily->mayPlace(region, xx, yy, zz)) {
            region.setTileAndData(xx, yy, zz, FullTile(kWaterlily, 0), 2);
        }
    }
    return true;
}
