#pragma once

#include "world/level/biome/Biome.h"

// The savannas: savanna trees in dry grass.
class SavannaBiome : public Biome {
public:
    explicit SavannaBiome(int32_t id);

    // nextInt(5) != 0: the savanna tree, else the normal tree.
    const Feature* getTreeFeature(Random& random) const override;
    // Outside limited worlds one tall-grass double plant first; then the
    // decorator's decoration.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    // A MutatedSavannaBiome, warmer, lower and much rougher.
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;
};
