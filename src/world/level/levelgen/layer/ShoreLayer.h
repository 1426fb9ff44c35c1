#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Lays beaches, stone beaches, cold beaches and mushroom shores along the
// coasts, jungle edges beside jungles, and desert around unbounded mesas.
class ShoreLayer : public Layer {
public:
    ShoreLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
