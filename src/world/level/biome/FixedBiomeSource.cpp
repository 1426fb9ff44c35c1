/*
 * Answers biome queries without any layers, which the base constructor used here leaves unset, so
 * no override may reach for them. The spawn and area queries return constants that do not depend
 * on the biome id, and only getBiome looks the id up.
 */
#include "world/level/biome/FixedBiomeSource.h"

#include "Core/Debug/DebugUtils.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/layer/Layer.h"

FixedBiomeSource::FixedBiomeSource(uint32_t seed, int32_t biomeId) : BiomeSource(seed), biomeId(biomeId) {}

void FixedBiomeSource::fillChunkBiomes(LevelChunk& chunk, int32_t, int32_t) {
    // The return covers a build in which the assert lets execution go on: the chunk is then left
    // as it was instead of a null pointer being dereferenced.
    if (Biome::hell == nullptr) {
        KUBRIN_ASSERT(Biome::hell != nullptr, "the biomes are not registered");
        return;
    }
    for (int32_t i = 0; i < kChunkWidth; ++i) {
        for (int32_t j = 0; j < kChunkWidth; ++j) {
            chunk.setBiome(*Biome::hell, j, i);
        }
    }
}

void FixedBiomeSource::fillRawBiomes(std::array<Biome*, 100>&, int32_t, int32_t) {}

TilePos FixedBiomeSource::findSpawnPosition() {
    return {0, 0, 0};
}

bool FixedBiomeSource::findSpawnArea(LayerWorkArea&, int32_t, int32_t, TilePos&) {
    return false;
}

bool FixedBiomeSource::isSpawnBiome(int32_t) {
    return false;
}

bool FixedBiomeSource::containsOnly(int32_t, int32_t, int32_t, const std::vector<int32_t>&) {
    return false;
}

Biome* FixedBiomeSource::getBiome(const TilePos&) {
    return Layer::biomeOf(biomeId);
}

Biome* FixedBiomeSource::getBiome(int32_t, int32_t) {
    return Layer::biomeOf(biomeId);
}
