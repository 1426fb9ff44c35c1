/*
 * Turns one spot in stone into a liquid source if exactly one side is open, then ticks it with the
 * caller's random source.
 */
#include "world/level/levelgen/feature/SpringFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

SpringFeature::SpringFeature(TileID liquid) : Feature(false), liquid(liquid) {}

bool SpringFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    if (region.getTile(x, y + 1, z) != kStone || region.getTile(x, y - 1, z) != kStone) {
        return false;
    }
    const TileID there = region.getTile(x, y, z);
    if (there != kAir && there != kStone) {
        return false;
    }
    int rock = 0;
    int holes = 0;
    const TileID sides[4] = {region.getTile(x - 1, y, z), region.getTile(x + 1, y, z),
                             region.getTile(x, y, z - 1), region.getTile(x, y, z + 1)};
    for (const TileID side : sides) {
        rock += side == kStone ? 1 : 0;
        holes += side == kAir ? 1 : 0;
    }
    // Both counts are needed: three stone sides with dirt on the fourth give rock 3 but holes 0,
    // and nothing is placed. The tick comes after the write because it acts on the liquid in
    // place.
    if (rock == 3 && holes == 1 && region.setTileAndData(x, y, z, FullTile(liquid, 0), 4)) {
        if (const Tile* tile = Tile::tiles[liquid]; tile != nullptr) {
            tile->tick(region, x, y, z, random);
        }
    }
    return true;
}
