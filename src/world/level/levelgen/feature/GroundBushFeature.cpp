/*
 * Sinks to the ground, replaces the ground tile with a log and heaps three shrinking layers of
 * leaves around and above it. The tile found at the end of the descent decides whether anything is
 * drawn or written.
 */
#include "world/level/levelgen/feature/GroundBushFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

#include <cstdlib>

using namespace FeatureTiles;

GroundBushFeature::GroundBushFeature(bool update, int32_t trunkType, int32_t leafType)
    : TreeFeature(update, trunkType, leafType, false) {}

bool GroundBushFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    while (_isAirOrLeaves(region.getTile(x, y, z)) && y > 0) {
        --y;
    }
    const TileID ground = region.getTile(x, y, z);
    if (ground != kDirt && ground != kGrass) {
        return true;
    }
    const auto data = static_cast<uint8_t>(leafType);
    _setTile(region, x, y, z, FullTile(kLog, data));
    for (int yy = y; yy <= y + 2; ++yy) {
        // The radius is 2 at the log's own level, then 1, then 0.
        const int r = 2 - (yy - y);
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                // The draw comes last in the condition, so only corners take one. The single top
                // tile counts as a corner too, which makes 9 draws for a bush, and it is missing
                // half the time.
                if (std::abs(xx - x) == r && std::abs(zz - z) == r && (random._genRandInt32() & 1u) == 0) {
                    continue;
                }
                const TileID there = region.getTile(xx, yy, zz);
                if (Tile::tiles[there] == nullptr || Tile::solid[there] == 0) {
                    _setTile(region, xx, yy, zz, FullTile(kLeaves, data));
                }
            }
        }
    }
    return true;
}
