#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/levelgen/structure/StructureFeature.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class VillageFeature;

// The three strongholds of a world: their chunks are chosen once, in a ring
// 40 to about 70 chunks out, each moved onto a village chunk found near the
// chosen point.
//
// Threads: the position search runs once, under `positionsMutex`; the
// positions never change after it, so the test reads them without a lock.
class StrongholdFeature : public StructureFeature {
public:
    static constexpr int32_t kCount = 3;
    // Scans of 16 x 16 chunks before the search gives up on the positions
    // still missing (where no village chunk can exist).
    static constexpr int32_t kMaxScans = 1024;

    explicit StrongholdFeature(VillageFeature& villages)
        : StructureFeature(VisitUse::Ignores), villages(&villages) {}

    std::string featureName() const override { return "Stronghold"; }
    // Whether the chunk is one of the stronghold chunks; the first call
    // searches them.
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;

    // The stronghold chunks (three unless the search gave up), searched on
    // first use.
    std::vector<ChunkPos> getPositions(BiomeSource& biomes);

    // Not owned.
    VillageFeature* villages;

private:
    // The positions, searched by the first caller while the others wait.
    const std::vector<ChunkPos>& _positions(BiomeSource& biomes);
    void _computePositions(BiomeSource& biomes);

    std::mutex positionsMutex;
    // Set, with release, once `positions` is final.
    std::atomic<bool> positionsComputed{false};
    std::vector<ChunkPos> positions;
};

// A stronghold's maze, grown from its staircase by the weighted piece table,
// expanding the pending pieces in random order, then sunk below the sea.
class StrongholdStart : public StructureStart {
public:
    StrongholdStart(Random& random, int32_t chunkX, int32_t chunkZ);

    bool isValid() const override { return valid; }
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool valid = false;
};
