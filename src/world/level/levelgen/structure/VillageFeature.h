#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

// The villages.
//
// Stand-in until the structures exist: visits, but no chunk starts one yet.
class VillageFeature : public StructureFeature {
public:
    // The stand-in's test draws nothing.
    VillageFeature() { drawsEveryVisit = false; }

protected:
    bool isFeatureChunk(BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;
};
