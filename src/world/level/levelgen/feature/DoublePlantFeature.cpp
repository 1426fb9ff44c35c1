/*
 * Scatters double plants by trying 64 random spots around a position and asking the plant tile
 * itself whether each will do. The three offsets of an attempt are drawn before any test, so a
 * call makes the same 384 nextInt calls whatever the terrain holds.
 */
#include "world/level/levelgen/feature/DoublePlantFeature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/tile/DoublePlantTile.h"

using namespace FeatureTiles;

namespace {

// The two draws are separate statements because C++ leaves the evaluation order of the operands of
// a subtraction open.
int scatter(Random& random, int spread) {
    const int plus = static_cast<int>(random.nextInt(static_cast<uint32_t>(spread)));
    const int minus = static_cast<int>(random.nextInt(static_cast<uint32_t>(spread)));
    return plus - minus;
}

} // namespace

bool DoublePlantFeature::place(TileSource& region, int x, int y, int z, Random& random, int type) const {
    const auto* plant = dynamic_cast<const DoublePlantTile*>(Tile::tiles[kDoublePlant]);
    bool placed = false;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int zz = z + scatter(random, 8);
        const int yy = y + scatter(random, 4);
        const int xx = x + scatter(random, 8);
        // The highest accepted yy is 125, which puts the upper half at 126.
        if (region.getTile(xx, yy, zz) == kAir && yy < 126 && plant != nullptr &&
            plant->mayPlace(region, xx, yy, zz)) {
            plant->placeAt(region, TilePos(xx, yy, zz), type, 2);
            placed = true;
        }
    }
    return placed;
}
