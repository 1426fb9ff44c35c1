#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

#include <string>

class VillageFeature;

// The strongholds, placed clear of the villages.
//
// Stand-in until the structures exist: visits, but no chunk starts one yet.
class StrongholdFeature : public StructureFeature {
public:
    // The stand-in's test draws nothing.
    explicit StrongholdFeature(VillageFeature& villages) : villages(&villages) { drawsEveryVisit = false; }

    // Not owned.
    VillageFeature* villages;

    std::string featureName() const override { return "Stronghold"; }
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;
};
