/*
 * Sizes a pine, scans its space and ground without writing, then lays dirt, crown and trunk. The
 * crown goes first and the trunk then replaces its middle leaves. The random source serves only
 * the three size draws at the top, so a call that fails a test uses as many as one that grows a
 * tree.
 */
#include "world/level/levelgen/feature/PineFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

#include <cstdlib>

using namespace FeatureTiles;

PineFeature::PineFeature(bool update) : Feature(update) {}

bool PineFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(5)) + 7;
    // Either height - 3 or height - 4, which gives a crown of four or five levels.
    const int bare = height - static_cast<int>(random.nextInt(2)) - 3;
    const int radius = 1 + static_cast<int>(random.nextInt(static_cast<uint32_t>(height - bare + 1)));
    if (y < 1 || y + height + 1 > 128) {
        return false;
    }
    for (int yy = y; yy <= y + height + 1; ++yy) {
        const int r = yy - y < bare ? 0 : radius;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                const TileID there = region.getTile(xx, yy, zz);
                if (yy < 0 || yy > 127 || (there != kAir && there != kLeaves)) {
                    return false;
                }
            }
        }
    }
    const TileID below = region.getTile(x, y - 1, z);
    if ((below != kGrass && below != kDirt) || y >= 127 - height) {
        return false;
    }
    _setTile(region, x, y - 1, z, FullTile(kDirt, 0));

    const FullTile leaves(kLeaves, 1);
    int r = 0;
    // Works from the tip down. With height 8, bare 5 and radius 4 the levels get radii 0, 1, 2, 1:
    // the step back at y + bare + 1 comes before the drawn radius is reached.
    for (int yy = y + height; yy >= y + bare; --yy) {
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (r > 0 && std::abs(xx - x) == r && std::abs(zz - z) == r) {
                    continue;
                }
                if (Tile::solid[region.getTile(xx, yy, zz)] == 0) {
                    _setTile(region, xx, yy, zz, leaves);
                }
            }
        }
        if (r >= 1 && yy == y + bare + 1) {
            --r;
        } else if (r < radius) {
            ++r;
        }
    }
    const FullTile log(kLog, 1);
    // The last log is at y + height - 2, so the top two crown levels keep leaves at their centre.
    for (int k = 0; k < height - 1; ++k) {
        const TileID there = region.getTile(x, y + k, z);
        if (there == kAir || there == kLeaves) {
            _setTile(region, x, y + k, z, log);
        }
    }
    return true;
}
