/*
 * Tests 64 random spots around the given position and writes a pumpkin at once where one fits, so
 * a later attempt finds that spot taken.
 */
#include "world/level/levelgen/feature/PumpkinFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/Tile.h"

using namespace FeatureTiles;

PumpkinFeature::PumpkinFeature() : Feature(false) {}

bool PumpkinFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const Tile* pumpkin = Tile::tiles[kPumpkin];
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Separate statements fix the order of the draws.
        const int zz = z + _scatter(random, 8);
        const int yy = y + _scatter(random, 4);
        const int xx = x + _scatter(random, 8);
        if (region.getTile(xx, yy, zz) == kAir && region.getTile(xx, yy - 1, zz) == kGrass &&
            pumpkin != nullptr && pumpkin->mayPlace(region, xx, yy, zz)) {
            // Drawn only after the tests pass, so a change to those tests also shifts the
            // positions of the attempts that follow.
            const auto facing = static_cast<uint8_t>(random.nextInt(4));
            region.setTileAndData(xx, yy, zz, FullTile(kPumpkin, facing), 2);
        }
    }
    return true;
}
