#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Puts transition biomes between unlike neighbours: hills edges, mesa and
// taiga rims, hills between desert and ice plains, and (the swamp rule)
// plains or jungle edge around swamps.
class BiomeEdgeLayer : public Layer {
public:
    // The swamp rule applies for generator type 1.
    BiomeEdgeLayer(int32_t constant, std::shared_ptr<Layer> parent, int32_t generatorType);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

    // The same biome, or biomes of equal temperature categories, or either
    // temperate. False where an id has no biome.
    static bool canBeNeighbours(int32_t a, int32_t b);

    const bool swampRule;
};
