#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Turns one in a hundred ocean cells with ocean on all four diagonals into
// the MushroomIsland.
class AddMushroomIslandLayer : public Layer {
public:
    AddMushroomIslandLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;
};
