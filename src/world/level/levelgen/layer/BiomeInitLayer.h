#pragma once

#include "world/level/levelgen/layer/Layer.h"

#include <array>
#include <vector>

// Turns climates into biomes: each climate picks from its own list, and a
// marked cell becomes the climate's special biome (mesa plateaus, jungle,
// mega taiga).
class BiomeInitLayer : public Layer {
public:
    // Roofed Forest joins the temperate list for generator type 1.
    BiomeInitLayer(int32_t constant, std::shared_ptr<Layer> parent, int32_t generatorType);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

    std::array<int32_t, 6> warm;
    std::vector<int32_t> temperate;
    std::array<int32_t, 4> cold;
    std::array<int32_t, 4> frozen;
};
