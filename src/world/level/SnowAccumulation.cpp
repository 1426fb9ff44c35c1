/*
 * Moves two snow values of each biome with the rain and turns one of them into snow layers on the
 * ground. The two halves meet only in the biome: tick writes snowAccumulation, and coverChunk
 * later reads it for each column.
 */
#include "world/level/SnowAccumulation.h"

#include "world/level/Level.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>

namespace {

// hi above hi, lo at or below lo.
float _clamp(float v, float lo, float hi) {
    // hi is tested first, so with crossed limits, lo 1 and hi 0.5, a value of 0.8 gives 0.5. A NaN
    // fails both comparisons and gives lo.
    return v > hi ? hi : (v > lo ? v : lo);
}

} // namespace

void SnowAccumulation::tick() {
    const Weather& weather = dimension->getWeather();
    const float now = weather.rain;
    const float before = weather.oRain;
    for (Biome* biome : Biome::biomes) {
        if (biome == nullptr) {
            continue;
        }
        // The current rain picks the branch but the previous rain scales the steps. When rain has
        // just risen from 0, both steps are 0.
        if (now > 0.0f) {
            float snowStep = before * 0.001f;
            float foliageStep = before * 0.04f;
            const float temperature = biome->getTemperature();
            if (temperature > Weather::kSnowTemperature) {
                // Above the snow temperature the difference is negative, so rain melts. At 0.5
                // above it with full rain the steps are -0.001 and -0.04, the cold steps with the
                // sign turned.
                snowStep = (Weather::kSnowTemperature - temperature) * 0.002f * before;
                foliageStep = (Weather::kSnowTemperature - temperature) * 0.08f * before;
            }
            biome->snowAccumulation = _clamp(biome->snowAccumulation + snowStep * biome->downfall * 0.05f,
                                             biome->lowerSnowLimit, biome->upperSnowLimit);
            biome->foliageSnow =
                _clamp(biome->foliageSnow + foliageStep * biome->downfall * 0.05f, 0.0f, 1.0f);
        } else {
            // Dry melting ignores temperature and downfall. Its rates equal the gain in full rain
            // at a downfall of 1: 0.001 * 0.05 is 0.00005 and 0.04 * 0.05 is 0.002.
            biome->snowAccumulation =
                _clamp(biome->snowAccumulation - 0.00005f, biome->lowerSnowLimit, biome->upperSnowLimit);
            biome->foliageSnow = _clamp(biome->foliageSnow - 0.002f, 0.0f, 1.0f);
        }
    }
}

void SnowAccumulation::coverChunk(LevelChunk& chunk, TileSource& source, const ChunkPos& pos) {
    coverChunk(chunk, source, pos, dimension->level->random);
}

void SnowAccumulation::coverChunk(LevelChunk& chunk, TileSource& source, const ChunkPos& pos,
                                  Random& random) {
    // Wrapping as the chunk's own corner does.
    const int32_t x0 = static_cast<int32_t>(static_cast<uint32_t>(pos.x) * 16u);
    const int32_t z0 = static_cast<int32_t>(static_cast<uint32_t>(pos.z) * 16u);
    for (int32_t dz = 0; dz < kChunkWidth; ++dz) {
        for (int32_t dx = 0; dx < kChunkWidth; ++dx) {
            const int32_t column = LevelChunk::columnIndex(dx, dz);
            const Biome& biome = chunk.getBiome(dx, dz);
            if (biome.upperSnowLimit <= 0.0f) {
                continue;
            }
            const int32_t terrainAge = chunk.terrainAge;
            const TilePos at(x0 + dx, chunk.heightMap[column], z0 + dz);
            if (Weather::canSnowAt(source, at, false, nullptr)) {
                int32_t layers = static_cast<int32_t>(biome.snowAccumulation * 8.0f);
                // An accumulation of 0.3 gives 2 layers, and about one column in ten gets 3 unless
                // the upper limit holds it lower. The draw is made only where it can snow, so the
                // number of draws depends on the terrain.
                if (random._genRandInt32() % 10u == 0) {
                    layers = std::min(layers + 1, static_cast<int32_t>(biome.upperSnowLimit * 8.0f));
                }
                Weather::setSnowLayers(source, at, layers);
            }
            chunk.terrainAge = terrainAge;
        }
    }
}
