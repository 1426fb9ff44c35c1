#pragma once

#include "world/level/biome/BiomeSource.h"

// One biome everywhere and no layers: the nether's source. It finds no spawn
// area, its spawn position is (0, 0, 0), and fillRawBiomes leaves the
// caller's array as it was.
class FixedBiomeSource : public BiomeSource {
public:
    FixedBiomeSource(uint32_t seed, int32_t biomeId);

    // Every column gets Hell, whatever the biome id.
    void fillChunkBiomes(LevelChunk& chunk, int32_t x0, int32_t z0) override;
    void fillRawBiomes(std::array<Biome*, 100>& out, int32_t x, int32_t z) override;
    TilePos findSpawnPosition() override;
    bool findSpawnArea(LayerWorkArea& area, int32_t x, int32_t z, TilePos& out) override;
    bool isSpawnBiome(int32_t id) override;
    bool containsOnly(int32_t x, int32_t z, int32_t radius, const std::vector<int32_t>& allowed) override;
    // The biome of the id, null when the table has none.
    Biome* getBiome(const TilePos& pos) override;
    Biome* getBiome(int32_t x, int32_t z) override;

    const int32_t biomeId;
};
