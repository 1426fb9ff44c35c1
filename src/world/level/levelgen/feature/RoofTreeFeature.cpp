/*
 * Draws a height, scans the space, then writes ground, trunk, canopy and hanging branches in that
 * order. The trunk loop leaves two results on which the rest is built: the shifted centre (cx, cz)
 * and top, the last level whose centre tile was open. Leaves go through _placeLeaf, which keeps
 * logs, while branch logs are written over whatever is there, so the canopy can come before the
 * branches. A call that fails a test has made two draws and written nothing.
 */
#include "world/level/levelgen/feature/RoofTreeFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

#include <cstdlib>

using namespace FeatureTiles;

RoofTreeFeature::RoofTreeFeature(bool update) : TreeFeature(update, 1, 1, false) {}

void RoofTreeFeature::_placeLeaf(TileSource& region, int x, int y, int z) const {
    const Material& material = _materialOf(region.getTile(x, y, z));
    // Materials are compared by address. Leaves already there match neither, so the overlapping
    // canopy passes do not rewrite them.
    if (&material == Material::air || &material == Material::vegetable) {
        _setTile(region, x, y, z, FullTile(kLeaves2, static_cast<uint8_t>(leafType)));
    }
}

void RoofTreeFeature::_placeVine(TileSource& region, Random& random, int x, int y, int z, int data) const {
    // The draw comes before the tile test, so it is used up even where no vine fits.
    if (random.nextInt(7) != 0 && region.getTile(x, y, z) == kAir) {
        _setTile(region, x, y, z, FullTile(kVine, static_cast<uint8_t>(data)));
    }
}

bool RoofTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    // Drawn in its own statement because C++ does not fix the order in which the operands of + are
    // evaluated. The height comes to 6..9.
    const int first = static_cast<int>(random.nextInt(3));
    const int height = first + static_cast<int>(random.nextInt(2)) + 6;
    if (y < 1 || y + height + 1 > 128) {
        return false;
    }
    for (int yy = y; yy <= y + height + 1; ++yy) {
        // Radius 0 at the foot, 1 along the trunk and 2 from y + height - 1 up.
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
    const FullTile dirt(kDirt, 0);
    _setTile(region, x, y - 1, z, dirt);
    _setTile(region, x + 1, y - 1, z, dirt);
    _setTile(region, x + 1, y - 1, z + 1, dirt);
    _setTile(region, x, y - 1, z + 1, dirt);

    const int direction = static_cast<int>(random.nextInt(4));
    // Lies in height - 3..height; at height the loop ends before any bend. With height 8,
    // bendStart 7 and bendLength 2 there is room for only one step.
    const int bendStart = height - static_cast<int>(random.nextInt(4));
    int bendLength = 2 - static_cast<int>(random.nextInt(3));
    const bool vines = random.nextInt(6) == 0;

    // The base columns with the two outer faces of each: (dx, dz, vine data).
    struct Column {
        int dx, dz;
        int vineA[3];
        int vineB[3];
    };
    // The vine data follows the side of the trunk: 8 at -x, 2 at +x, 1 at -z, 4 at +z. No vine
    // offset falls on a base column.
    static constexpr Column kColumns[4] = {
        {0, 0, {-1, 0, 8}, {0, -1, 1}},
        {1, 0, {2, 0, 2}, {1, -1, 1}},
        {1, 1, {2, 1, 2}, {1, 2, 4}},
        {0, 1, {-1, 1, 8}, {0, 2, 4}},
    };
    const FullTile log(kLog2, static_cast<uint8_t>(trunkType));
    int cx = x;
    int cz = z;
    int top = 0;
    for (int k = 0; k < height; ++k) {
        const int yy = y + k;
        if (k >= bendStart && bendLength > 0) {
            // Moves only the centre used for the level test and the canopy; the logs stay in the
            // four base columns.
            _step(direction, cx, cz);
            --bendLength;
        }
        // A blocked centre tile skips the whole level and leaves top as it was.
        if (!_isAirOrLeaves(region.getTile(cx, yy, cz))) {
            continue;
        }
        for (const Column& column : kColumns) {
            const int px = x + column.dx;
            const int pz = z + column.dz;
            if (!_isAirOrLeaves(region.getTile(px, yy, pz))) {
                continue;
            }
            _setTile(region, px, yy, pz, log);
            if (vines) {
                _placeVine(region, random, x + column.vineA[0], yy, z + column.vineA[1], column.vineA[2]);
                _placeVine(region, random, x + column.vineB[0], yy, z + column.vineB[1], column.vineB[2]);
            }
        }
        top = yy;
    }

    for (int dx = -2; dx <= 0; ++dx) {
        for (int dz = -2; dz <= 0; ++dz) {
            // Mirrors about the 2 by 2 centre: dx = -2 pairs cx - 2 with cx + 3, and dx = 0 pairs
            // cx with cx + 1. Three offsets each way thus cover a 6 by 6 square.
            const int mx = cx + 1 - dx;
            const int mz = cz + 1 - dz;
            // The three offsets nearest each corner get only the layer at top - 1, so the one at
            // top + 1 has 24 tiles instead of 36.
            const int layers = (dx == -2 && dz <= -1) || (dx == -1 && dz == -2) ? 1 : 2;
            for (int layer = 0; layer < layers; ++layer) {
                const int yy = layer == 0 ? top - 1 : top + 1;
                _placeLeaf(region, cx + dx, yy, cz + dz);
                _placeLeaf(region, mx, yy, cz + dz);
                _placeLeaf(region, cx + dx, yy, mz);
                _placeLeaf(region, mx, yy, mz);
            }
        }
    }
    if (random.nextBoolean()) {
        _placeLeaf(region, cx, top + 2, cz);
        _placeLeaf(region, cx + 1, top + 2, cz);
        _placeLeaf(region, cx + 1, top + 2, cz + 1);
        _placeLeaf(region, cx, top + 2, cz + 1);
    }
    for (int dx = -3; dx <= 4; ++dx) {
        for (int dz = -3; dz <= 4; ++dz) {
            const bool outerX = dx == -3 || dx == 4;
            const bool outerZ = dz == -3 || dz == 4;
            // The range is centred half a tile off zero, so the abs test cuts unevenly: one tile
            // at the -x -z corner, four at +x +z and two at each of the others.
            if ((outerX && outerZ) || (std::abs(dx) >= 3 && std::abs(dz) >= 3)) {
                continue;
            }
            _placeLeaf(region, cx + dx, top, cz + dz);
        }
    }

    for (int bx = cx - 1; bx <= cx + 2; ++bx) {
        for (int dz = -1; dz <= 2; ++dz) {
            const int ox = bx - cx;
            // Skips the middle 2 by 2, which leaves a ring of 12 positions, each with a one in
            // three chance of a branch.
            if (ox >= 0 && ox <= 1 && dz >= 0 && dz <= 1) {
                continue;
            }
            if (random.nextInt(3) != 0) {
                continue;
            }
            const int length = static_cast<int>(random.nextInt(3)) + 2;
            for (int k = 0; k < length; ++k) {
                // Hangs downwards: length 4 fills top - 1 to top - 4.
                _setTile(region, x + ox, top - 1 - k, z + dz, log);
            }
            const int bz = cz + dz;
            for (int lx = -1; lx <= 1; ++lx) {
                for (int lz = -1; lz <= 1; ++lz) {
                    _placeLeaf(region, bx + lx, top, bz + lz);
                }
            }
            for (int lx = -2; lx <= 2; ++lx) {
                for (int lz = -2; lz <= 2; ++lz) {
                    if (std::abs(lx) == 2 && std::abs(lz) == 2) {
                        continue;
                    }
                    _placeLeaf(region, bx + lx, top - 1, bz + lz);
                }
            }
        }
    }
    return true;
}
