#pragma once

#include "world/level/levelgen/structure/StructureFeature.h"

#include <memory>
#include <string>

// The abandoned mineshafts ("Mineshaft"): a visited chunk starts one when
// nextFloat < 0.004 and then r % 80 < max(|x|, |z|).
class MineshaftFeature : public StructureFeature {
public:
    std::string featureName() const override { return "Mineshaft"; }
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override;
    std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                const ChunkPos& pos) override;
};

// A mineshaft's whole tree, grown depth first from its room; in a mesa it is
// built of dark wood and lifted near the surface, elsewhere sunk below the
// sea.
class MineshaftStart : public StructureStart {
public:
    MineshaftStart(BiomeSource& biomes, Random& random, int32_t chunkX, int32_t chunkZ);
};
