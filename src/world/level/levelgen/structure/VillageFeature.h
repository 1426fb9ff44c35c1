#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

#include <string>

// The villages.
//
// Stand-in until the structures exist: visits, but no chunk starts one yet.
class VillageFeature : public StructureFeature {
public:
    // The stand-in's test draws nothing.
    VillageFeature() { drawsEveryVisit = false; }

    std::string featureName() const override { return "Village"; }
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;
};
