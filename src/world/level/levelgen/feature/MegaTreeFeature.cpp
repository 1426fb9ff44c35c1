/*
 * Supplies the steps a giant tree's place calls in turn: draw a height, check the space, turn the
 * ground to dirt, lay leaf layers. isFree writes nothing and belongs before the steps that do. The
 * trunk covers offsets 0 and 1 in x and z from the given column, so a leaf layer around it reaches
 * one tile further on the + side.
 */
#include "world/level/levelgen/feature/MegaTreeFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

MegaTreeFeature::MegaTreeFeature(bool update, int32_t baseHeight, int32_t heightInterval, int32_t trunkType,
                                 int32_t leafType)
    : TreeFeature(update, trunkType, leafType, false), baseHeight(baseHeight),
      heightInterval(heightInterval) {}

int MegaTreeFeature::calcTreeHeight(Random& random) const {
    int height = static_cast<int>(random.nextInt(3)) + baseHeight;
    // An interval of 0 or 1 costs no draw. A base of 10 with interval 20 gives 10..31.
    if (heightInterval > 1) {
        height += static_cast<int>(random.nextInt(static_cast<uint32_t>(heightInterval)));
    }
    return height;
}

bool MegaTreeFeature::isFree(TileSource& region, const TilePos& pos, int height) const {
    if (pos.y < 1 || pos.y + height + 1 > 128) {
        return false;
    }
    // The scan runs to height + 1 and refuses levels above 127, so y + height may be 126 at most:
    // y 100 can pass with height 26 but not 27.
    for (int i = 0; i <= height + 1; ++i) {
        const int yy = pos.y + i;
        // The square is centred on one column, so radius 2 checks two tiles beyond the trunk on
        // the - side and one on the + side.
        const int r = i == 0 ? 1 : 2;
        for (int xx = pos.x - r; xx <= pos.x + r; ++xx) {
            for (int zz = pos.z - r; zz <= pos.z + r; ++zz) {
                if (yy < 0 || yy > 127 || !_isFreeForTrunk(region.getTile(xx, yy, zz))) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool MegaTreeFeature::prepareGround(TileSource& region, const TilePos& pos) const {
    // The tile under the -x -z column alone decides; the other three become dirt whatever they
    // were.
    const TileID below = region.getTile(pos.x, pos.y - 1, pos.z);
    if ((below != kGrass && below != kDirt && below != kPodzol) || pos.y < 2) {
        return false;
    }
    const FullTile dirt(kDirt, 0);
    region.setTileAndData(pos.x, pos.y - 1, pos.z, dirt, 2);
    region.setTileAndData(pos.x + 1, pos.y - 1, pos.z, dirt, 2);
    region.setTileAndData(pos.x, pos.y - 1, pos.z + 1, dirt, 2);
    region.setTileAndData(pos.x + 1, pos.y - 1, pos.z + 1, dirt, 2);
    return true;
}

void MegaTreeFeature::_placeLeafIfOpen(TileSource& region, int x, int y, int z) const {
    if (_isAirOrLeaves(region.getTile(x, y, z))) {
        _setTile(region, x, y, z, FullTile(kLeaves, static_cast<uint8_t>(leafType)));
    }
}

void MegaTreeFeature::placeDoubleTrunkLeaves(TileSource& region, const TilePos& centre, int r) const {
    const int rr = r * r;
    for (int dx = -r; dx <= r + 1; ++dx) {
        for (int dz = -r; dz <= r + 1; ++dz) {
            // ex and ez measure from the columns at offset 1. With r 0 just the four trunk columns
            // get leaves, with r 1 a 4 by 4 square without its corners.
            const int ex = dx - 1;
            const int ez = dz - 1;
            if (dx * dx + dz * dz <= rr || ex * ex + ez * ez <= rr || dx * dx + ez * ez <= rr ||
                ex * ex + dz * dz <= rr) {
                _placeLeafIfOpen(region, centre.x + dx, centre.y, centre.z + dz);
            }
        }
    }
}

void MegaTreeFeature::placeSingleTrunkLeaves(TileSource& region, const TilePos& centre, int r) const {
    for (int dx = -r; dx <= r; ++dx) {
        for (int dz = -r; dz <= r; ++dz) {
            if (dx * dx + dz * dz <= r * r) {
                _placeLeafIfOpen(region, centre.x + dx, centre.y, centre.z + dz);
            }
        }
    }
}
