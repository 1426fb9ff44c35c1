/*
 * Gives the swamp its plants and colours and cuts shallow pools into the ground before the shared
 * surface builder runs. The same noise is read at two scales: finely for pools and lilies, broadly
 * for the two grass colours.
 */
#include "world/level/biome/SwampBiome.h"

#include "util/Random.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

namespace {

constexpr TileID kStillWater = 9;
constexpr TileID kRedFlower = 38;
constexpr TileID kWaterlily = 111;

} // namespace

SwampBiome::SwampBiome(int32_t id) : Biome(id, kKindSwamp) {
    decorator->treeCount = 2.0f;
    decorator->flowerCount = 1;
    decorator->deadBushCount = 1;
    decorator->mushroomCount = 8;
    decorator->reedsCount = 10;
    decorator->clayCount = 1;
    decorator->waterlilyCount = 4;
    decorator->sandCount = 0;
    decorator->gravelCount = 0;
    decorator->grassCount = 5;
    waterColor = {200.0f / 255.0f, 175.0f / 255.0f, 75.0f / 255.0f, 0.8f};
    deepWaterColor = {29.0f / 255.0f, 29.0f / 255.0f, 33.0f / 255.0f, 0.75f};
}

const Feature* SwampBiome::getTreeFeature(Random& random) const {
    if (random.nextInt(20) != 0) {
        return &decorator->swampTree;
    }
    return &decorator->hugeMushroomFeature;
}

int32_t SwampBiome::getFoliageColor(const TilePos&) const {
    return 0x6A7039;
}

void SwampBiome::getFlowerTypeAndData(FullTile& out, Random&, const TilePos&) const {
    out = FullTile(kRedFlower, 1);
}

// The pool step draws nothing from random, so the default builder receives the generator
// unchanged.
void SwampBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const {
    const float m =
        noiseA->getValue(static_cast<float>(column.x) * 0.25f, static_cast<float>(column.z) * 0.25f);
    if (m > 0.0f) {
        const int32_t base = LevelChunk::tileIndex(column.x & 15, 0, column.z & 15);
        for (int32_t y = kChunkHeight - 1; y >= 0; --y) {
            const TileID id = chunk.tiles[static_cast<size_t>(base + y)];
            // Only the first tile below the air decides; the break ends the scan whether or not it
            // became water.
            if (_isAir(id)) {
                continue;
            }
            // Ground that is already still water gets no lily. Where m is 0.05 the tile becomes
            // water with a lily, at 0.5 water alone.
            if (y == 62 && id != kStillWater) {
                chunk.tiles[static_cast<size_t>(base + y)] = kStillWater;
                chunk.data.set(base + y, 0);
                if (m < 0.12f) {
                    // The scan has just passed y 63 as air, so the lily replaces nothing.
                    chunk.tiles[static_cast<size_t>(base + 63)] = kWaterlily;
                    chunk.data.set(base + 63, 0);
                }
            }
            break;
        }
    }
    // Comes last so that the builder works on a column that already holds its pool.
    Biome::buildSurfaceAt(random, chunk, column, noise);
}

int32_t SwampBiome::getGrassColor(const TilePos& pos) const {
    const float n =
        noiseA->getValue(static_cast<float>(pos.x) * 0.0225f, static_cast<float>(pos.z) * 0.0225f);
    // Noise -0.3 gives the first green; -0.1 and above give the second, which equals the foliage
    // colour.
    return n < -0.1f ? 0x4C763C : 0x6A7039;
}
