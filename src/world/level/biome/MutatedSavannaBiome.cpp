/*
 * Chooses surface tiles from the noise and passes them to the shared surface builder, in place of
 * the forwarding in MutatedBiome.
 */
#include "world/level/biome/MutatedSavannaBiome.h"

#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;

} // namespace

MutatedSavannaBiome::MutatedSavannaBiome(int32_t id, Biome& base) : MutatedBiome(id, base) {
    decorator->treeCount = 2.0f;
    decorator->flowerCount = 2;
    decorator->grassCount = 5;
}

void MutatedSavannaBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column,
                                         float noise) const {
    FullTile top(kGrass, 0);
    TileID filler = kDirt;
    // Both tests are strict: noise 2 gives stone, 1.75 still coarse dirt over dirt, and -0.5
    // grass.
    if (noise > 1.75f) {
        top = FullTile(kStone, 0);
        filler = kStone;
    } else if (noise > -0.5f) {
        top = FullTile(kDirt, 1);
    }
    _buildSurface(random, chunk, column, noise, top, filler);
}
