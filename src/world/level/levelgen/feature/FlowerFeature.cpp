/*
 * Scatters one kind of small plant by testing 64 random spots around a position. Each spot must be
 * air and pass the plant's own canSurvive.
 */
#include "world/level/levelgen/feature/FlowerFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

FlowerFeature::FlowerFeature(FullTile plant) : Feature(false), plant(plant) {}

bool FlowerFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    scatter(region, x, y, z, plant, random);
    return true;
}

void FlowerFeature::scatter(TileSource& region, int x, int y, int z, FullTile plant, Random& random) const {
    const Tile* tile = Tile::tiles[plant.id];
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int xx = x + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int zz = z + _scatter(random, 8);
        // An id without a tile object places nothing, yet all the draws are still taken. The world
        // is read afresh each time, so plants from earlier attempts count.
        if (region.getTile(xx, yy, zz) == kAir && tile != nullptr && tile->canSurvive(region, xx, yy, zz)) {
            region.setTileAndData(xx, yy, zz, plant, 2);
        }
    }
}
