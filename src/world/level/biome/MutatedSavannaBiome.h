#pragma once

#include "world/level/biome/MutatedBiome.h"

// The variant of the savannas: stone and coarse dirt where the surface noise
// runs high. SavannaBiome::createMutatedCopy sets its climate and heights.
class MutatedSavannaBiome : public MutatedBiome {
public:
    MutatedSavannaBiome(int32_t id, Biome& base);

    // Grass over dirt; stone over stone above noise 1.75, else coarse dirt
    // above -0.5; then the default builder with those tiles.
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
};
