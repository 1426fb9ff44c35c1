#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Grows land into the ocean and wears coasts away: an ocean cell with land
// on a diagonal may take one of those diagonals, land beside ocean may sink.
class AddIslandLayer : public Layer {
public:
    AddIslandLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
