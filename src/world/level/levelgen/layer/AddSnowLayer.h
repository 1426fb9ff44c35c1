#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Gives every land cell a climate: warm (1) four times in six, cold (3) or
// frozen (4) once each.
class AddSnowLayer : public Layer {
public:
    AddSnowLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
