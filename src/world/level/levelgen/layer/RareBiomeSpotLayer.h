#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Turns one Plains cell in 57 into the Plains variant (Sunflower Plains).
class RareBiomeSpotLayer : public Layer {
public:
    RareBiomeSpotLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
