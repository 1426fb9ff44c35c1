/*
 * Swaps dirt and grass around a water tile for the given tile, in a disc five levels deep.
 */
#include "world/level/levelgen/feature/SandFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

using namespace FeatureTiles;

SandFeature::SandFeature(FullTile tile, int radius) : Feature(false), tile(tile), radius(radius) {}

bool SandFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    if (&_materialOf(region.getTile(x, y, z)) != Material::water) {
        return false;
    }
    const int r = _discRadius(random, radius);
    for (int xx = x - r; xx <= x + r; ++xx) {
        for (int zz = z - r; zz <= z + r; ++zz) {
            const int dx = xx - x;
            const int dz = zz - z;
            // With r = 2, (2, 0) is in at 4 and (2, 1) is out at 5, which leaves 13 columns.
            if (dx * dx + dz * dz > r * r) {
                continue;
            }
            for (int yy = y - 2; yy <= y + 2; ++yy) {
                const TileID there = region.getTile(xx, yy, zz);
                // Other tiles, water included, stay, so the disc follows the bed where it lies
                // within two levels of y.
                if (there == kDirt || there == kGrass) {
                    region.setTileAndData(xx, yy, zz, tile, 2);
                }
            }
        }
    }
    return true;
}
