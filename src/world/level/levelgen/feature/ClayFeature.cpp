/*
 * Turns dirt into clay in a flat disc around a centre that passes the water or clay test; other
 * tiles in the disc stay as they are.
 */
#include "world/level/levelgen/feature/ClayFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

using namespace FeatureTiles;

ClayFeature::ClayFeature(TileID tile, int radius) : Feature(false), tile(tile), radius(radius) {}

bool ClayFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const TileID centre = region.getTile(x, y, z);
    if (&_materialOf(centre) != Material::water && centre != kClay) {
        return false;
    }
    const int r = _discRadius(random, radius);
    for (int xx = x - r; xx <= x + r; ++xx) {
        for (int zz = z - r; zz <= z + r; ++zz) {
            const int dx = xx - x;
            const int dz = zz - z;
            // Trims the square to a disc, rim included: with r at 3, offset (3, 0) gives 9 and
            // stays, while (3, 1) gives 10 and is skipped.
            if (dx * dx + dz * dz > r * r) {
                continue;
            }
            for (int yy = y - 1; yy <= y + 1; ++yy) {
                if (region.getTile(xx, yy, zz) == kDirt) {
                    region.setTileAndData(xx, yy, zz, FullTile(kClay, 0), 2);
                }
            }
        }
    }
    return true;
}
