/*
 * Sinks to the ground and, if that is a snow block, swaps the frozen or dirt tiles of a flat disc
 * for the given tile. The disc is three tiles thick and centred on the ground tile.
 */
#include "world/level/levelgen/feature/IcePatchFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

IcePatchFeature::IcePatchFeature(FullTile tile, int radius) : Feature(false), tile(tile), radius(radius) {}

bool IcePatchFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    while (region.getTile(x, y, z) == kAir && y > 2) {
        --y;
    }
    if (region.getTile(x, y, z) != kSnowBlock) {
        return false;
    }
    const int r = _discRadius(random, radius);
    for (int xx = x - r; xx <= x + r; ++xx) {
        for (int zz = z - r; zz <= z + r; ++zz) {
            const int dx = xx - x;
            const int dz = zz - z;
            // With r 2 the tile at (2, 0) is in and (2, 1) is out, as 5 exceeds 4, which leaves 13
            // columns.
            if (dx * dx + dz * dz > r * r) {
                continue;
            }
            for (int yy = y - 1; yy <= y + 1; ++yy) {
                const TileID there = region.getTile(xx, yy, zz);
                if (there == kDirt || there == kSnowBlock || there == kIce) {
                    region.setTileAndData(xx, yy, zz, tile, 2);
                }
            }
        }
    }
    return true;
}
