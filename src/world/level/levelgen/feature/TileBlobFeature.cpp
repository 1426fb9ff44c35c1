/*
 * Sinks a start point to natural ground, then stamps three balls of one tile, each centred a short
 * random step from the last. Shape and path both come from the passed Random, so the order of the
 * draws decides the result.
 */
#include "world/level/levelgen/feature/TileBlobFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

TileBlobFeature::TileBlobFeature(FullTile tile, int startRadius)
    : Feature(false), tile(tile), startRadius(startRadius) {}

bool TileBlobFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    if (y <= 3) {
        return false;
    }
    while (y > 3) {
        const TileID below = region.getTile(x, y - 1, z);
        if (below == kGrass || below == kDirt || below == kStone || below == kPodzol) {
            break;
        }
        --y;
    }
    if (y <= 3) {
        return false;
    }
    const int radius = startRadius;
    // Keeps bound at 2 or more for the draws below; a negative radius places nothing yet counts as
    // success.
    if (radius < 0) {
        return true;
    }
    const auto bound = static_cast<uint32_t>(2 * radius + 2);
    for (int ball = 0; ball < 3; ++ball) {
        const int xr = radius + static_cast<int>(random.nextInt(2));
        const int yr = radius + static_cast<int>(random.nextInt(2));
        const int zr = radius + static_cast<int>(random.nextInt(2));
        // About the mean half-size plus a half: three 0s give 0.5, a single tile; three 1s give
        // about 1.5, so squared distance 2 is in and the corners, at 3, are out.
        const float r = static_cast<float>(xr + yr + zr) * 0.333f + 0.5f;
        for (int xx = x - xr; xx <= x + xr; ++xx) {
            for (int yy = y - yr; yy <= y + yr; ++yy) {
                for (int zz = z - zr; zz <= z + zr; ++zz) {
                    const int dx = xx - x;
                    const int dy = yy - y;
                    const int dz = zz - z;
                    if (static_cast<float>(dx * dx + dy * dy + dz * dz) <= r * r) {
                        region.setTileAndData(xx, yy, zz, tile, 4);
                    }
                }
            }
        }
        // For radius 1 the bound is 4, so x and z each move by -2 to 1.
        z += static_cast<int>(random.nextInt(bound)) - radius - 1;
        y -= static_cast<int>(random.nextInt(2));
        x += static_cast<int>(random.nextInt(bound)) - radius - 1;
    }
    return true;
}
