#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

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

protected:
    bool isFeatureChunk(BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;
};
