/*
 * Builds a small tree in a fixed order: test the space, raise the trunk, lay the crown over it,
 * add the optional vines and pods, then turn the ground tile to dirt. The steps are separate
 * methods that keep no state between calls; the fields are constant, and the tree's progress lives
 * only in the region and the Random. Many conditions draw a random number before they test a tile,
 * so swapping their operands would change every later draw.
 */
#include "world/level/levelgen/feature/TreeFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

#include <cstdlib>

using namespace FeatureTiles;

namespace {

// A horizontal facing (2 -z, 3 +z, 4 -x, 5 +x) as a step.
void facingStep(int facing, int& dx, int& dz) {
    dx = facing == 4 ? -1 : (facing == 5 ? 1 : 0);
    dz = facing == 2 ? -1 : (facing == 3 ? 1 : 0);
}

} // namespace

TreeFeature::TreeFeature(bool update, int32_t trunkType, int32_t leafType, bool jungleExtras)
    : Feature(update), trunkType(trunkType), leafType(leafType), jungleExtras(jungleExtras) {}

bool TreeFeature::_isFreeForTrunk(TileID id) {
    return _isAirOrLeaves(id) || id == kGrass || id == kDirt;
}

void TreeFeature::_step(int direction, int& x, int& z) {
    // The mask wraps the direction, so callers may pass d + 2 for the opposite side: 3 + 2 = 5
    // becomes 1, which is -x.
    switch (direction & 3) {
    case 0: ++z; break;
    case 1: --x; break;
    case 2: --z; break;
    default: ++x; break;
    }
}

bool TreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(3)) + 5;
    return placeTree(region, x, y, z, random, height);
}

bool TreeFeature::isFree(TileSource& region, int x, int y, int z, int height) const {
    if (y < 1 || y + height + 1 > 128) {
        return false;
    }
    const TileID below = region.getTile(x, y - 1, z);
    if (below != kDirt && below != kGrass) {
        return false;
    }
    for (int yy = y; yy <= y + height + 1; ++yy) {
        // For height 5 the radius is 0 at y, 1 from y + 1 to y + 3 and 2 from y + 4 to y + 6.
        const int r = yy == y ? 0 : (yy >= y + height - 1 ? 2 : 1);
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                // The loop reaches y + height + 1, and a level above 127 fails here, so a tree of
                // height 5 can start no higher than y 121.
                if (yy < 0 || yy > 127 || !_isFreeForTrunk(region.getTile(xx, yy, zz))) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool TreeFeature::placeTrunk(TileSource& region, int x, int y, int z, int height, Random& random) const {
    bool fallen = false;
    if (!update) {
        fallen = random.nextInt(80) == 0;
    }
    float vineChance;
    // The order of the cases matters: trunk type 2 gets no vines even when it falls, and only the
    // last case draws a number, giving one such tree in 12 vines at full chance.
    if (trunkType == 2) {
        vineChance = 0.0f;
    } else if (fallen) {
        vineChance = 0.75f;
    } else if (jungleExtras) {
        vineChance = 1.0f / 3.0f;
    } else {
        vineChance = random.nextInt(12) == 0 ? 1.0f : 0.0f;
    }
    if (fallen) {
        // The log must be laid before height is cut to 1, because its length comes from the full
        // height.
        placeFallenLog(region, x, y, z, random, height);
        height = 1;
    }
    const FullTile log(kLog, static_cast<uint8_t>(trunkType));
    for (int k = 0; k < height; ++k) {
        const int yy = y + k;
        const TileID there = region.getTile(x, yy, z);
        // Levels held by anything but air or leaves keep their tile and skip the vine draws as
        // well.
        if (there != kAir && there != kLeaves) {
            continue;
        }
        _setTile(region, x, yy, z, log);
        if (vineChance == 0.0f) {
            continue;
        }
        struct Side {
            int dx, dz;
            uint8_t data;
        };
        static constexpr Side kSides[4] = {{-1, 0, 8}, {1, 0, 2}, {0, -1, 1}, {0, 1, 4}};
        for (const Side& side : kSides) {
            // The draw comes first, so each log with a vine chance uses four numbers whatever
            // stands beside it.
            if (random.nextFloat() < vineChance && region.getTile(x + side.dx, yy, z + side.dz) == kAir) {
                _setTile(region, x + side.dx, yy, z + side.dz, FullTile(kVine, side.data));
            }
        }
    }
    return !fallen;
}

void TreeFeature::placeFallenLog(TileSource& region, int x, int y, int z, Random& random, int height) const {
    const int facing = static_cast<int>(random.nextInt(4)) + 2;
    const int distance = static_cast<int>(random.nextInt(2)) + 2;
    int dx;
    int dz;
    facingStep(facing, dx, dz);
    const int sx = x + dx * distance;
    const int sz = z + dz * distance;
    const int sy = region.getHeightmap(sx, sz);
    // The log rests at the surface height of its first column, which may be at most one above the
    // stump; the whole log then stays on that level.
    if (sy > y + 1) {
        return;
    }
    const int length = height - 2;
    if (length <= 0) {
        return;
    }
    // This first pass only checks, so a blocked log leaves nothing half built. It counts the
    // current run of tiles without solid support: a gap of two is bridged, a third in a row
    // cancels the log, and any support resets the count.
    int unsupported = 0;
    for (int i = 0; i < length; ++i) {
        const int px = sx + dx * i;
        const int pz = sz + dz * i;
        if (region.getTile(px, sy, pz) != kAir) {
            return;
        }
        unsupported = region.isSolidBlockingTile(px, sy - 1, pz) ? 0 : unsupported + 1;
        if (unsupported > 2) {
            return;
        }
    }
    // Facings 2 and 3 run along z and take 8, the others run along x and take 4. The wood stays in
    // the low bits: trunk type 3 along z gives 3 | 8 = 11.
    const auto axis = static_cast<uint8_t>(facing <= 3 ? 8 : 4);
    const FullTile log(kLog, static_cast<uint8_t>(trunkType | axis));
    for (int i = 0; i < length; ++i) {
        const int px = sx + dx * i;
        const int pz = sz + dz * i;
        region.setTileAndData(px, sy, pz, log, 3);
        if (random.nextInt(10) == 0 && region.getTile(px, sy + 1, pz) == kAir) {
            const TileID mushroom = random.nextFloat() < 0.5f ? kBrownMushroom : kRedMushroom;
            region.setTileAndData(px, sy + 1, pz, FullTile(mushroom, 0), 3);
        }
    }
}

bool TreeFeature::placeTree(TileSource& region, int x, int y, int z, Random& random, int height) const {
    if (!isFree(region, x, y, z, height)) {
        return false;
    }
    // A fallen tree still counts as placed, but leaves here without crown, pods or the change to
    // dirt below.
    if (!placeTrunk(region, x, y, z, height, random)) {
        return true;
    }
    // The logs end at top - 1, so the highest leaf layer covers the trunk.
    const int top = y + height;
    for (int yy = top - 3; yy <= top; ++yy) {
        const int o = yy - top;
        // Division rounds toward zero, so offsets -3 and -2 give radius 2, while -1 and 0 give
        // radius 1.
        const int r = 1 - o / 2;
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (std::abs(xx - x) == r && std::abs(zz - z) == r) {
                    // A corner uses a draw in the top layer too, though it is left out there,
                    // which makes that layer a plus of five tiles.
                    if ((random._genRandInt32() & 1u) != 0 && o != 0) {
                        placeLeaf(region, xx, yy, zz);
                    }
                    continue;
                }
                placeLeaf(region, xx, yy, zz);
            }
        }
    }
    if (jungleExtras) {
        for (int yy = top - 3; yy <= top; ++yy) {
            const int o = yy - top;
            // One wider than the crown at each level. Leaves already standing at that edge can
            // therefore get vines too.
            const int r = 2 - o / 2;
            for (int xx = x - r; xx <= x + r; ++xx) {
                for (int zz = z - r; zz <= z + r; ++zz) {
                    if (region.getTile(xx, yy, zz) != kLeaves) {
                        continue;
                    }
                    if (random.nextInt(4) == 0 && region.getTile(xx - 1, yy, zz) == kAir) {
                        addVine(region, xx - 1, yy, zz, 8);
                    }
                    if (random.nextInt(4) == 0 && region.getTile(xx + 1, yy, zz) == kAir) {
                        addVine(region, xx + 1, yy, zz, 2);
                    }
                    if (random.nextInt(4) == 0 && region.getTile(xx, yy, zz - 1) == kAir) {
                        addVine(region, xx, yy, zz - 1, 1);
                    }
                    if (random.nextInt(4) == 0 && region.getTile(xx, yy, zz + 1) == kAir) {
                        addVine(region, xx, yy, zz + 1, 4);
                    }
                }
            }
        }
        // The draw is made for short trees as well. Height 6 puts the two pod rows at y + 1 and y
        // + 2.
        if (random.nextInt(5) == 0 && height > 5) {
            for (int k = 0; k < 2; ++k) {
                for (int d = 0; d < 4; ++d) {
                    // Each side has a chance of one in 4 in the lower row and one in 3 in the
                    // upper.
                    if (random.nextInt(static_cast<uint32_t>(4 - k)) != 0) {
                        continue;
                    }
                    const int age = static_cast<int>(random.nextInt(3));
                    // The pod hangs on the side of the trunk opposite its
                    // facing.
                    int px = x;
                    int pz = z;
                    _step(d + 2, px, pz);
                    // Age sits above the two facing bits: age 2 with facing 3 gives 2 * 4 | 3 =
                    // 11.
                    _setTile(region, px, y + height - 5 + k, pz,
                             FullTile(kCocoa, static_cast<uint8_t>(age * 4 | d)));
                }
            }
        }
    }
    _setTile(region, x, y - 1, z, FullTile(kDirt, 0));
    return true;
}

void TreeFeature::placeLeaf(TileSource& region, int x, int y, int z) const {
    // Leaves pass over solid tiles, which lets the crown be laid across a standing trunk.
    if (Tile::solid[region.getTile(x, y, z)] == 0) {
        _setTile(region, x, y, z, FullTile(kLeaves, static_cast<uint8_t>(leafType)));
    }
}

void TreeFeature::addVine(TileSource& region, int x, int y, int z, int data) const {
    const FullTile vine(kVine, static_cast<uint8_t>(data));
    // The first vine is written without a test, so the caller must have found air there; placeTree
    // does. A curtain is at most five tiles long.
    _setTile(region, x, y, z, vine);
    for (int more = 0; more < 4; ++more) {
        --y;
        if (region.getTile(x, y, z) != kAir) {
            break;
        }
        _setTile(region, x, y, z, vine);
    }
}
