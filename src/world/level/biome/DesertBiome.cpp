/*
 * Sets up sand ground and a plant mix without land animals, and after the shared decoration adds a
 * well to about one chunk in 500.
 */
#include "world/level/biome/DesertBiome.h"

#include "util/Random.h"
#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kSand = 12;

} // namespace

DesertBiome::DesertBiome(int32_t id) : Biome(id, kKindDesert) {
    creatures.clear();
    topTile = kSand;
    fillerTile = kSand;
    decorator->treeCount = -999.0f;
    decorator->deadBushCount = 2;
    decorator->reedsCount = 50;
    decorator->cactusCount = 10;
}

void DesertBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                           float springLimit) const {
    Biome::decorate(source, random, chunkMin, limited, springLimit);
    if (random.nextInt(500) == 0) {
        // z is drawn before x; swapping the two would move the wells of existing seeds.
        const int32_t z = static_cast<int32_t>(random.nextInt(16));
        const int32_t x = static_cast<int32_t>(random.nextInt(16));
        decorator->desertWellFeature.place(source, chunkMin.x + x, chunkMin.y + 128, chunkMin.z + z, random);
    }
}
