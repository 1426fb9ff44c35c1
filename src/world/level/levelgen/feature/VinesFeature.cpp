/*
 * Climbs one level at a time from the start height and hangs at most one vine per level, shifting
 * sideways whenever the way is blocked.
 */
#include "world/level/levelgen/feature/VinesFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

VinesFeature::VinesFeature() : Feature(false) {}

namespace {

// The vine data that clings to the side behind facing 2, 3, 4 and 5.
constexpr uint8_t kVineData[6] = {0, 0, 1, 4, 8, 2};

} // namespace

bool VinesFeature::place(TileSource& region, int x0, int y, int z0, Random& random) const {
    const Tile* vine = Tile::tiles[kVine];
    int x = x0;
    int z = z0;
    for (; y <= 127; ++y) {
        if (region.getTile(x, y, z) == kAir) {
            // The facing indexes kVineData directly, which is why that table has two unused
            // leading entries. If no side fits, the column stays where it is.
            for (int8_t facing = 2; facing <= 5; ++facing) {
                if (vine != nullptr && vine->mayPlace(region, x, y, z, facing)) {
                    region.setTileAndData(x, y, z, FullTile(kVine, kVineData[facing]), 2);
                    break;
                }
            }
        } else {
            // Offsets count from the start, not from the current column, so repeated blocks cannot
            // make it drift away. The new column is first tried one level higher.
            x = x0 + _scatter(random, 4);
            z = z0 + _scatter(random, 4);
        }
    }
    return true;
}
