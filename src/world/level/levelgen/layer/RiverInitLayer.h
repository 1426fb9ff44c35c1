#pragma once

#include "world/level/levelgen/layer/Layer.h"

// The noise the rivers follow: every land cell gets a random value from 2
// to 300000, ocean 0.
class RiverInitLayer : public Layer {
public:
    RiverInitLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
