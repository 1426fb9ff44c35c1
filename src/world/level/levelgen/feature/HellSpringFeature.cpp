/*
 * Puts a liquid into netherrack after counting what surrounds the position on four sides and
 * below. The tile above is tested on its own and is not part of the count.
 */
#include "world/level/levelgen/feature/HellSpringFeature.h"

#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

using namespace FeatureTiles;

HellSpringFeature::HellSpringFeature(TileID liquid, bool insideRock)
    : Feature(false), liquid(liquid), insideRock(insideRock) {}

bool HellSpringFeature::place(TileSource& region, int x, int y, int z, Random&) const {
    if (region.getTile(x, y + 1, z) != kNetherrack) {
        return false;
    }
    const TileID there = region.getTile(x, y, z);
    if (&_materialOf(there) != Material::air && there != kNetherrack) {
        return false;
    }
    int rock = 0;
    int holes = 0;
    const TileID around[5] = {region.getTile(x - 1, y, z), region.getTile(x + 1, y, z),
                              region.getTile(x, y, z - 1), region.getTile(x, y, z + 1),
                              region.getTile(x, y - 1, z)};
    for (const TileID side : around) {
        rock += side == kNetherrack ? 1 : 0;
        holes += side == kAir ? 1 : 0;
    }
    // A neighbour that is neither netherrack nor air counts for neither sum: four netherrack and
    // one gravel place nothing, even without insideRock. The result is still true then.
    if (rock == 5 || (!insideRock && rock == 4 && holes == 1)) {
        region.setTileAndData(x, y, z, FullTile(liquid, 0), 4);
    }
    return true;
}
