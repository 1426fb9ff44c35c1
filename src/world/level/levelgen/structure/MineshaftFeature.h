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
    std::string getFeatureName() const { return "Mineshaft"; }

protected:
    bool isFeatureChunk(BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;
};
