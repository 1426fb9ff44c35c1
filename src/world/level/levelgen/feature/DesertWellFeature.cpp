/*
 * Sinks to the sand, checks the footing and then builds a well of fixed shape. All the checks come
 * before the first write, so a refusal leaves the region untouched. Later passes overwrite parts
 * of earlier ones, so their order matters.
 */
#include "world/level/levelgen/feature/DesertWellFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

#include <cstdlib>

using namespace FeatureTiles;

DesertWellFeature::DesertWellFeature() : Feature(false) {}

bool DesertWellFeature::place(TileSource& region, int x, int y, int z, Random&) const {
    while (region.getTile(x, y, z) == kAir && y > 2) {
        --y;
    }
    if (region.getTile(x, y, z) != kSand) {
        return false;
    }
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dz = -2; dz <= 2; ++dz) {
            // Two air tiles under any of the 25 columns refuse the site, which keeps the well off
            // overhangs; a gap of one tile is accepted.
            if (region.getTile(x + dx, y - 1, z + dz) == kAir &&
                region.getTile(x + dx, y - 2, z + dz) == kAir) {
                return false;
            }
        }
    }
    const FullTile sandstone(kSandstone, 0);
    const FullTile slab(kStoneSlab, 1);
    // Lays two solid 5 x 5 layers. The water cross then replaces five tiles of the upper one, and
    // the lower one stays as its floor.
    for (int yy = y - 1; yy <= y; ++yy) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dz = -2; dz <= 2; ++dz) {
                region.setTileAndData(x + dx, yy, z + dz, sandstone, 2);
            }
        }
    }
    const FullTile water(kStillWater, 0);
    region.setTileAndData(x, y, z, water, 2);
    region.setTileAndData(x - 1, y, z, water, 2);
    region.setTileAndData(x + 1, y, z, water, 2);
    region.setTileAndData(x, y, z - 1, water, 2);
    region.setTileAndData(x, y, z + 1, water, 2);
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dz = -2; dz <= 2; ++dz) {
            if (std::abs(dx) == 2 || std::abs(dz) == 2) {
                region.setTileAndData(x + dx, y + 1, z + dz, sandstone, 2);
            }
        }
    }
    // Replaces the middle of each side of the rim just laid, so it must follow that loop.
    region.setTileAndData(x + 2, y + 1, z, slab, 2);
    region.setTileAndData(x - 2, y + 1, z, slab, 2);
    region.setTileAndData(x, y + 1, z + 2, slab, 2);
    region.setTileAndData(x, y + 1, z - 2, slab, 2);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            region.setTileAndData(x + dx, y + 4, z + dz, dx == 0 && dz == 0 ? sandstone : slab, 2);
        }
    }
    // Corner posts fill the three levels between base and roof: with y at 64 they stand at 65 to
    // 67 under the roof at 68.
    for (int k = 1; k <= 3; ++k) {
        region.setTileAndData(x - 1, y + k, z - 1, sandstone, 2);
        region.setTileAndData(x - 1, y + k, z + 1, sandstone, 2);
        region.setTileAndData(x + 1, y + k, z - 1, sandstone, 2);
        region.setTileAndData(x + 1, y + k, z + 1, sandstone, 2);
    }
    return true;
}
