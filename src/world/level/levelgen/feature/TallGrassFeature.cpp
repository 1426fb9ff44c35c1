/*
 * Plants one kind of tile in a cloud of random spots around the ground under a start point. The
 * public scatter does the work and place calls it with fixed numbers, so other callers can choose
 * their own density and spread.
 */
#include "world/level/levelgen/feature/TallGrassFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

TallGrassFeature::TallGrassFeature(TileID tile, int data) : Feature(false), tile(tile), data(data) {}

bool TallGrassFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    scatter(region, x, y, z, random, 90, 8);
    return true;
}

void TallGrassFeature::scatter(TileSource& region, int x, int y, int z, Random& random, int attempts,
                               int spread) const {
    if (attempts <= 0) {
        return;
    }
    // y ends on the first tile that is neither air nor leaves, or at 0, so the spots centre on the
    // ground tile itself.
    for (TileID there = region.getTile(x, y, z);
         (there == kAir || there == kLeaves || there == kLeaves2) && y > 0; there = region.getTile(x, y, z)) {
        --y;
    }
    const Tile* plant = Tile::tiles[tile];
    const FullTile written(tile, static_cast<uint8_t>(data));
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int xx = spread > 0 ? x + _scatter(random, spread) : x;
        const int yy = y + _scatter(random, 4);
        const int zz = spread > 0 ? z + _scatter(random, spread) : z;
        // The three offsets are already drawn, so a rejected spot uses up random numbers too.
        if (region.getTile(xx, yy, zz) == kAir && plant != nullptr && plant->canSurvive(region, xx, yy, zz)) {
            region.setTileAndData(xx, yy, zz, written, 4);
        }
    }
}
