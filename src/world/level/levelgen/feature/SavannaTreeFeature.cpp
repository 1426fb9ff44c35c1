/*
 * Scans the space for a thin tree, then writes a trunk that bends near its top, a canopy and
 * possibly a side branch. The main canopy hangs on (cx, cz) and top, which the trunk loop leaves
 * at its end; the branch starts again from the base column and keeps its own position and top.
 * Leaves are written after the logs they surround and do not replace them.
 */
#include "world/level/levelgen/feature/SavannaTreeFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

#include <cstdlib>

using namespace FeatureTiles;

SavannaTreeFeature::SavannaTreeFeature(bool update) : TreeFeature(update, 0, 0, false) {}

void SavannaTreeFeature::_placeLeaf(TileSource& region, int x, int y, int z) const {
    if (_isAirOrLeaves(region.getTile(x, y, z))) {
        _setTile(region, x, y, z, FullTile(kLeaves2, static_cast<uint8_t>(leafType)));
    }
}

bool SavannaTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int first = static_cast<int>(random.nextInt(3));
    const int height = first + static_cast<int>(random.nextInt(3)) + 5;
    if (y < 1 || y + height + 1 > 128) {
        return false;
    }
    for (int yy = y; yy <= y + height + 1; ++yy) {
        const int r = yy == y ? 0 : (yy >= y + height - 1 ? 2 : 1);
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (yy < 0 || yy > 127 || !_isFreeForTrunk(region.getTile(xx, yy, zz))) {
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

    const int direction = static_cast<int>(random.nextInt(4));
    // Lies in height - 4..height - 1 and bendLength is at least 1, so the trunk takes at least one
    // step. With height 7, bendStart 4 and bendLength 3 it steps at k = 4, 5 and 6.
    const int bendStart = height - static_cast<int>(random.nextInt(4)) - 1;
    int bendLength = 3 - static_cast<int>(random.nextInt(3));
    const FullTile log(kLog2, static_cast<uint8_t>(trunkType));
    int cx = x;
    int cz = z;
    int top = 0;
    for (int k = 0; k < height; ++k) {
        const int yy = y + k;
        if (k >= bendStart && bendLength > 0) {
            // The step counts even if the tile it leads to is blocked; that level then gets no log
            // and top keeps its value.
            _step(direction, cx, cz);
            --bendLength;
        }
        if (_isAirOrLeaves(region.getTile(cx, yy, cz))) {
            _setTile(region, cx, yy, cz, log);
            top = yy;
        }
    }
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            _placeLeaf(region, cx + dx, top + 1, cz + dz);
        }
    }
    // Four tips widen the 3 by 3 layer into a rounded one of 13 tiles.
    _placeLeaf(region, cx + 2, top + 1, cz);
    _placeLeaf(region, cx - 2, top + 1, cz);
    _placeLeaf(region, cx, top + 1, cz + 2);
    _placeLeaf(region, cx, top + 1, cz - 2);
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dz = -3; dz <= 3; ++dz) {
            if (std::abs(dx) != 3 || std::abs(dz) != 3) {
                _placeLeaf(region, cx + dx, top, cz + dz);
            }
        }
    }

    const int secondDirection = static_cast<int>(random.nextInt(4));
    // One tree in four draws the trunk's own direction again and gets no branch.
    if (secondDirection == direction) {
        return true;
    }
    const int start = bendStart - static_cast<int>(random.nextInt(2)) - 1;
    int length = 1 + static_cast<int>(random.nextInt(3));
    if (start >= height) {
        return true;
    }
    int bx = x;
    int bz = z;
    int branchTop = 0;
    // Levels below 1 are skipped but still use up length. With height 5 and bendStart 1, start can
    // be -1; length 3 then leaves one log, at k = 1, and a shorter length leaves none.
    for (int k = start; k < height && length > 0; ++k, --length) {
        if (k < 1) {
            continue;
        }
        const int yy = y + k;
        _step(secondDirection, bx, bz);
        if (_isAirOrLeaves(region.getTile(bx, yy, bz))) {
            _setTile(region, bx, yy, bz, log);
            branchTop = yy;
        }
    }
    // Zero means no branch log was written: y and k are both at least 1 there, so a real level is
    // 2 or more.
    if (branchTop > 0) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                _placeLeaf(region, bx + dx, branchTop + 1, bz + dz);
            }
        }
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dz = -2; dz <= 2; ++dz) {
                if (std::abs(dx) != 2 || std::abs(dz) != 2) {
                    _placeLeaf(region, bx + dx, branchTop, bz + dz);
                }
            }
        }
    }
    return true;
}
