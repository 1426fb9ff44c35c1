/*
 * Tries scattered spots and grows a short column at each one that is air, drawing a height only
 * there.
 */
#include "world/level/levelgen/feature/CactusFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

CactusFeature::CactusFeature() : Feature(false) {}

bool CactusFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const Tile* cactus = Tile::tiles[kCactus];
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int xx = x + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int zz = z + _scatter(random, 8);
        if (region.getTile(xx, yy, zz) != kAir) {
            continue;
        }
        // The nested draw favours short columns: heights 1, 2 and 3 come up 11, 5 and 2 times in
        // 18.
        const uint32_t bound = random.nextInt(3) + 1;
        const int height = 1 + static_cast<int>(random.nextInt(bound));
        for (int k = 0; k < height; ++k) {
            // Checked level by level, after the level below has been set, so each check sees the
            // column built so far.
            if (cactus != nullptr && cactus->canSurvive(region, xx, yy + k, zz)) {
                region.setTileAndData(xx, yy + k, zz, FullTile(kCactus, 0), 4);
            }
        }
    }
    return true;
}
