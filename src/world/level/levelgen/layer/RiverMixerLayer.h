#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Lays the rivers into the biomes: River, FrozenRiver in ice plains or the
// mushroom shore on mushroom islands, never into Ocean or Deep Ocean.
class RiverMixerLayer : public Layer {
public:
    RiverMixerLayer(int32_t constant, std::shared_ptr<Layer> biomes, std::shared_ptr<Layer> rivers);

    // The biomes, then the rivers, then this layer.
    int64_t initWorldSeed(int64_t seed) override;
    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

    const std::shared_ptr<Layer> biomes;
    const std::shared_ptr<Layer> rivers;

private:
    LayerWorkArea riverArea;
};
