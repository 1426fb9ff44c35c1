/*
 * Finds the ground under the given point, then scatters a few bushes around that level, setting
 * each where the tile is air and the bush can survive.
 */
#include "world/level/levelgen/feature/DeadBushFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

DeadBushFeature::DeadBushFeature() : Feature(false) {}

bool DeadBushFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    while (y > 0) {
        const TileID there = region.getTile(x, y, z);
        // Steps down before the test, so the scatter centres one below the stopping tile: with
        // ground at 64 it is 63. Reaching y 0 ends the descent as well.
        --y;
        if (there == kDeadBush || !_isAirOrLeaves(there)) {
            break;
        }
    }
    const Tile* bush = Tile::tiles[kDeadBush];
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int zz = z + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int xx = x + _scatter(random, 8);
        if (region.getTile(xx, yy, zz) == kAir && bush != nullptr && bush->canSurvive(region, xx, yy, zz)) {
            region.setTileAndData(xx, yy, zz, FullTile(kDeadBush, 0), 2);
        }
    }
    return true;
}
