#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Removes single-cell irregularities: a cell between two equal opposite
// neighbours takes their value.
class SmoothLayer : public Layer {
public:
    SmoothLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
