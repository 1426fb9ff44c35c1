#pragma once

#include "world/level/biome/MutatedBiome.h"

// The variant of the birch forests: tall birches among the ordinary ones.
class MutatedBirchForest : public MutatedBiome {
public:
    MutatedBirchForest(int32_t id, Biome& base);

    // One draw: bit 27 set gives this biome's tall birch, else its birch.
    const Feature* getTreeFeature(Random& random) const override;
};
