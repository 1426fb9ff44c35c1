#pragma once

#include "world/level/biome/MobSpawnerData.h"
#include "world/level/levelgen/structure/StructureFeature.h"
#include "world/level/levelgen/structure/StructureStart.h"

#include <mutex>
#include <string>
#include <vector>

// The nether fortresses ("Fortress"): at most one in each region of 16 x 16
// chunks, and the monsters that spawn in them.
class NetherBridgeFeature : public StructureFeature {
public:
    NetherBridgeFeature();

    std::string featureName() const override { return "Fortress"; }

    // Under `chunkTestMutex`: reseeds `random` from the region and the level
    // seed; the region's fortress chunk lies 4 to 11 chunks from its low
    // corner on each axis, in one region of three.
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;

    // Blaze, PigZombie, Skeleton, LavaSlime.
    std::vector<MobSpawnerData> fortressMobs;

private:
    std::mutex chunkTestMutex;
};

// A fortress: the bridge crossing at (x * 16 + 2, z * 16 + 2), grown by
// opening random pending pieces until none is left, then set between y 48
// and 70.
class NetherBridgeStart : public StructureStart {
public:
    NetherBridgeStart(Random& random, int32_t chunkX, int32_t chunkZ);
};
