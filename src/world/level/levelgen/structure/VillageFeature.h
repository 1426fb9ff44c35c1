#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"
#include "world/level/levelgen/structure/StructureStart.h"

#include <cstdint>
#include <string>
#include <vector>

// The villages ("Village") of plains, desert and savanna: in every region of
// 40 x 40 chunks, each chunk draws its own candidate position.
class VillageFeature : public StructureFeature {
public:
    VillageFeature();

    std::string featureName() const override { return "Village"; }

    // Reseeds `random` from the level seed and the chunk; two draws pick the
    // candidate chunk, and the biome at its centre must be allowed. Which
    // chunks are candidates is remembered per thread: a chunk that is not one
    // leaves `random` untouched.
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    // The index of the first of `count` chunks that passes isFeatureChunk, or
    // -1; the chunks' generators are seeded side by side.
    virtual int32_t firstFeatureChunk(BiomeSource& biomes, const ChunkPos* chunks, int32_t count);

    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;

    // Plains, Desert, Savanna.
    std::vector<int32_t> allowedBiomes;

private:
    static uint32_t _chunkSeed(uint32_t levelSeed, const ChunkPos& pos);
    // Whether the chunk is its region's candidate, by the first two draws of
    // the generator seeded with _chunkSeed.
    static bool _isCandidate(const ChunkPos& pos, Random& seeded);
    static bool _isCandidateRemembered(uint32_t levelSeed, const ChunkPos& pos);
};

// A village: the well at (x * 16 + 2, z * 16 + 2), its roads grown first,
// then the houses along them, from this village's draw of the weight table.
class VillageStart : public StructureStart {
public:
    VillageStart(BiomeSource& biomes, Random& random, int32_t chunkX, int32_t chunkZ);

    bool isValid() const override { return valid; }
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool valid = false;
};
