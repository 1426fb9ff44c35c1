#pragma once

#include "world/level/biome/MobSpawnerData.h"
#include "world/level/levelgen/structure/StructureFeature.h"

#include <string>
#include <vector>

// The nether fortresses ("Fortress") and the monsters that spawn in them.
//
// Stand-in until the structures exist: visits, but no chunk starts one yet.
class NetherBridgeFeature : public StructureFeature {
public:
    NetherBridgeFeature();

    std::string featureName() const override { return "Fortress"; }

    // Blaze, PigZombie, Skeleton, LavaSlime.
    std::vector<MobSpawnerData> bridgeEnemies;

    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;
};
