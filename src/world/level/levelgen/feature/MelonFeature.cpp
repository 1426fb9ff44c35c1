/*
 * Tries random spots around the given point, each tested against the world as earlier tries left
 * it.
 */
#include "world/level/levelgen/feature/MelonFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

MelonFeature::MelonFeature() : Feature(false) {}

bool MelonFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const Tile* melon = Tile::tiles[kMelon];
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int zz = z + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int xx = x + _scatter(random, 8);
        // The null test comes after the draws, so without a registered melon tile nothing is
        // placed but as many random numbers are used.
        if (melon != nullptr && melon->mayPlace(region, xx, yy, zz) &&
            region.getTile(xx, yy - 1, zz) == kGrass) {
            region.setTileAndData(xx, yy, zz, FullTile(kMelon, 0), 2);
        }
    }
    return true;
}
