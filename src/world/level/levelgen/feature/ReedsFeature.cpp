/*
 * Tries 20 random columns at the fixed level y and grows reeds where the start tile is air and
 * isWater finds water next to the tile below. The height is drawn only for such a spot, so the
 * terrain affects later draws.
 */
#include "world/level/levelgen/feature/ReedsFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

ReedsFeature::ReedsFeature() : Feature(false) {}

namespace {

bool isWater(TileSource& region, int x, int y, int z) {
    // Goes by material, not by tile id; an id with no tile counts as dry.
    const Tile* tile = Tile::tiles[region.getTile(x, y, z)];
    return tile != nullptr && tile->material == Material::water;
}

} // namespace

bool ReedsFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const Tile* reeds = Tile::tiles[kReeds];
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int xx = x + _scatter(random, 4);
        const int zz = z + _scatter(random, 4);
        if (region.getTile(xx, y, zz) != kAir) {
            continue;
        }
        if (!isWater(region, xx - 1, y - 1, zz) && !isWater(region, xx + 1, y - 1, zz) &&
            !isWater(region, xx, y - 1, zz - 1) && !isWater(region, xx, y - 1, zz + 1)) {
            continue;
        }
        // The nested draw favours short columns: heights 2, 3 and 4 come up in 11, 5 and 2 of 18
        // cases.
        const uint32_t bound = random.nextInt(3) + 1;
        const int height = 2 + static_cast<int>(random.nextInt(bound));
        for (int k = 0; k < height; ++k) {
            // Tested level by level, so the check sees the reed just placed below.
            if (reeds != nullptr && reeds->canSurvive(region, xx, y + k, zz)) {
                region.setTileAndData(xx, y + k, zz, FullTile(kReeds, 0), 4);
            }
        }
    }
    return true;
}
