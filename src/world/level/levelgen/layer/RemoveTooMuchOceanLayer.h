#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Raises land in half of the ocean cells whose four neighbours are ocean.
class RemoveTooMuchOceanLayer : public Layer {
public:
    RemoveTooMuchOceanLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
