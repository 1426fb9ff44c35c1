/*
 * Builds a giant mushroom in a fixed order: draws, room check, ground check, cap, stem. Nothing is
 * written until both checks have passed, so a refused placement leaves the world untouched.
 */
#include "world/level/levelgen/feature/HugeMushroomFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

#include <cstdlib>

using namespace FeatureTiles;

namespace {

bool isSoil(TileID id) {
    return id == kDirt || id == kGrass || id == kMycelium;
}

} // namespace

HugeMushroomFeature::HugeMushroomFeature(bool update, int32_t type) : Feature(update), type(type) {}

bool HugeMushroomFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    // Drawn even when type is fixed, so that the draws after it stay the same for either case.
    const int32_t drawnType = static_cast<int32_t>(random._genRandInt32() & 1u);
    int h = static_cast<int>(random.nextInt(3)) + 4;
    if (random._genRandInt32() % 12u == 0) {
        // Heights are 4 to 6, or 8, 10 or 12 when doubled.
        h *= 2;
    }
    const int32_t kind = type < 0 ? drawnType : type;
    if (y < 1 || y + h + 1 >= 128) {
        return false;
    }
    for (int yy = y; yy <= y + h + 1; ++yy) {
        // The four lowest layers need only the stem's column free, those above a 7 by 7 area.
        const int r = yy <= y + 3 ? 0 : 3;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (yy < 0 || yy > 127 || !_isAirOrLeaves(region.getTile(xx, yy, zz))) {
                    return false;
                }
            }
        }
    }
    int base;
    const TileID below = region.getTile(x, y - 1, z);
    if (isSoil(below)) {
        base = y;
    } else if (below == kStillWater && isSoil(region.getTile(x, y - 2, z))) {
        // In water one deep the stem starts in the water tile, so the whole mushroom stands one
        // lower.
        base = y - 1;
    } else {
        return false;
    }

    const TileID block = static_cast<TileID>(kBrownHugeMushroom + kind);
    const bool red = kind == 1;
    const int top = base + h;
    for (int yy = red ? top - 3 : top; yy <= top; ++yy) {
        // Brown has a single layer of radius 3. Red has three layers of radius 2 below a top of
        // radius 1.
        const int r = !red || yy < top ? (red ? 2 : 3) : 1;
        const bool fullLayer = red && yy == top;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                const int dx = xx - x;
                const int dz = zz - z;
                // Starts from the centre of the 3 by 3 grid and shifts by 1 for x and 3 for z: the
                // -x edge is 4, and with -z it becomes 1.
                int data = 5;
                if (dx == -r) {
                    data = 4;
                } else if (dx == r) {
                    data = 6;
                }
                if (dz == -r) {
                    data -= 3;
                } else if (dz == r) {
                    data += 3;
                }
                // The red top keeps its corners. Elsewhere they are cut, and the two tiles beside
                // each cut take the corner's data: with r 3, dx -2 and dz -3 would give 2 but gets
                // 1.
                if (!fullLayer) {
                    if (std::abs(dx) == r && std::abs(dz) == r) {
                        continue;
                    }
                    const int in = r - 1;
                    if ((dx == -in && dz == -r) || (dx == -r && dz == -in)) {
                        data = 1;
                    } else if ((dx == in && dz == -r) || (dx == r && dz == -in)) {
                        data = 3;
                    } else if ((dx == -in && dz == r) || (dx == -r && dz == in)) {
                        data = 7;
                    } else if ((dx == in && dz == r) || (dx == r && dz == in)) {
                        data = 9;
                    }
                }
                // Skips the inside of the lower red layers, which leaves the dome hollow.
                if (data == 5 && yy < top) {
                    continue;
                }
                if (!region.isSolidBlockingTile(xx, yy, zz)) {
                    _setTile(region, xx, yy, zz, FullTile(block, static_cast<uint8_t>(data)));
                }
            }
        }
    }
    // The stem covers base to top - 1, so it ends right under the cap's top layer.
    for (int k = 0; k < h; ++k) {
        if (!region.isSolidBlockingTile(x, base + k, z)) {
            _setTile(region, x, base + k, z, FullTile(block, 10));
        }
    }
    return true;
}
