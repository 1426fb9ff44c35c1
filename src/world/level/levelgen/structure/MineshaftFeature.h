#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

#include <string>

// The abandoned mineshafts ("Mineshaft"): a visited chunk starts one when
// nextFloat < 0.004 and then nextInt(80) < max(|x|, |z|).
//
// Stand-in until the structures exist: the test is made, but no start is
// built.
class MineshaftFeature : public StructureFeature {
public:
    std::string featureName() const override { return "Mineshaft"; }

    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;
};
