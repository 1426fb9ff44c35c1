#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Deep Ocean where a cell and its four neighbours are ocean.
class AddDeepOceanLayer : public Layer {
public:
    AddDeepOceanLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
