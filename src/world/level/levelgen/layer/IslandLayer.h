#pragma once

#include "world/level/levelgen/layer/Layer.h"

// The bottom of the stack: land (1) in one cell of ten, ocean (0) elsewhere,
// and always land at world cell (0, 0).
class IslandLayer : public Layer {
public:
    explicit IslandLayer(int32_t constant);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
