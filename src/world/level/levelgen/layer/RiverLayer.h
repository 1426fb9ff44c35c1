#pragma once

#include "world/level/levelgen/layer/Layer.h"

// River (7) where the river noise's parity changes between a cell and one of
// its four neighbours, or between ocean and land; -1 elsewhere.
class RiverLayer : public Layer {
public:
    RiverLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
