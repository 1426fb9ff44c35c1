#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Turns parts of biomes into their hills or variants, steered by a noise
// grid (the zoomed river noise): where the noise is 1 modulo 29 a biome
// becomes its variant, elsewhere one cell in three inside a biome may become
// its hills.
class RegionHillsLayer : public Layer {
public:
    // The noise is its own parent, not seeded with the world.
    RegionHillsLayer(int32_t constant, std::shared_ptr<Layer> parent, std::shared_ptr<Layer> riverNoise);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

    const std::shared_ptr<Layer> riverNoise;

private:
    LayerWorkArea noiseArea;
};
