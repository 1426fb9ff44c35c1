/*
 * Lowers the start to the bed of shallow water, tests the space, then writes crown, trunk and
 * vines. The order matters: the trunk replaces the crown's middle leaves, and the vine pass looks
 * for leaves in the world, so it needs the finished crown. That pass repeats the crown's level and
 * radius formula, and the two must stay equal for vines to reach the crown's edge.
 */
#include "world/level/levelgen/feature/SwampTreeFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

#include <cstdlib>

using namespace FeatureTiles;

SwampTreeFeature::SwampTreeFeature(bool update) : TreeFeature(update, 0, 0, false) {}

bool SwampTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(4)) + 5;
    // Sinks y through water and logs, so the range test below has to come after it.
    for (TileID below = region.getTile(x, y - 1, z); &_materialOf(below) == Material::water || below == kLog;
         below = region.getTile(x, y - 1, z)) {
        --y;
    }
    if (y < 1 || y + height + 1 > 128) {
        return false;
    }
    for (int yy = y; yy <= y + height + 1; ++yy) {
        const int r = yy == y ? 0 : (yy >= y + height - 1 ? 3 : 1);
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (yy < 0 || yy > 127) {
                    return false;
                }
                const TileID there = region.getTile(xx, yy, zz);
                const bool water = there == kStillWater || there == kFlowingWater;
                // Water is accepted only at the foot level. With the bed at 60 and water at 61 and
                // 62, y sinks to 61 and the scan fails at 62, so the tree stands in water at most
                // one tile deep.
                if (!(there == kLog || _isAirOrLeaves(there) || (water && yy <= y))) {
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

    const int top = y + height;
    const FullTile leaves(kLeaves, 0);
    for (int yy = top - 3; yy <= top; ++yy) {
        const int o = yy - top;
        // Integer division rounds towards zero, so o = -3, -2, -1, 0 gives radii 3, 3, 2, 2. A
        // right shift would round down and widen the levels at -3 and -1.
        const int r = 2 - o / 2;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                // Cuts every corner at the top level and about half of them below. The bit is
                // drawn before o is tested, so the top level uses its four draws too.
                if (std::abs(xx - x) == r && std::abs(zz - z) == r &&
                    ((random._genRandInt32() & 1u) == 0 || o == 0)) {
                    continue;
                }
                if (!region.isSolidBlockingTile(xx, yy, zz)) {
                    _setTile(region, xx, yy, zz, leaves);
                }
            }
        }
    }
    const FullTile log(kLog, 0);
    // Ends at top - 1, which leaves a leaf over the trunk, and also replaces the water at the
    // foot.
    for (int k = 0; k < height; ++k) {
        const TileID there = region.getTile(x, y + k, z);
        if (_isAirOrLeaves(there) || there == kFlowingWater || there == kStillWater) {
            _setTile(region, x, y + k, z, log);
        }
    }
    for (int yy = top - 3; yy <= top; ++yy) {
        const int o = yy - top;
        const int r = 2 - o / 2;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                // Any tile of the leaves material counts, including leaves that stood here before
                // this tree.
                if (&_materialOf(region.getTile(xx, yy, zz)) != Material::leaves) {
                    continue;
                }
                const auto open = [&](int px, int pz) {
                    return &_materialOf(region.getTile(px, yy, pz)) == Material::air;
                };
                // The draw precedes the air test on each side, so a leaf tile uses four draws
                // whatever surrounds it.
                if (random.nextInt(4) == 0 && open(xx - 1, zz)) {
                    _addSwampVine(region, xx - 1, yy, zz, 8);
                }
                if (random.nextInt(4) == 0 && open(xx + 1, zz)) {
                    _addSwampVine(region, xx + 1, yy, zz, 2);
                }
                if (random.nextInt(4) == 0 && open(xx, zz - 1)) {
                    _addSwampVine(region, xx, yy, zz - 1, 1);
                }
                if (random.nextInt(4) == 0 && open(xx, zz + 1)) {
                    _addSwampVine(region, xx, yy, zz + 1, 4);
                }
            }
        }
    }
    return true;
}

void SwampTreeFeature::_addSwampVine(TileSource& region, int x, int y, int z, int data) const {
    const FullTile vine(kVine, static_cast<uint8_t>(data));
    // The caller has already found this tile to be air, so it is written untested.
    _setTile(region, x, y, z, vine);
    // Hangs up to four more tiles below the first, five in all, and stops at the first one that is
    // not air.
    for (int more = 0; more < 4; ++more) {
        --y;
        if (&_materialOf(region.getTile(x, y, z)) != Material::air) {
            break;
        }
        _setTile(region, x, y, z, vine);
    }
}
