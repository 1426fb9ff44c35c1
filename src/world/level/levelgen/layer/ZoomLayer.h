#pragma once

#include "world/level/levelgen/layer/Layer.h"

#include <array>

// Doubles the resolution: each parent cell becomes 2 x 2 cells, the three
// new ones chosen among the cell and its east, south and south-east
// neighbours.
class ZoomLayer : public Layer {
public:
    // Cells of the enlarged grid, which bounds a request.
    static constexpr int32_t kGridCapacity = 1024;

    // The parent wrapped in `count` zooms of constant 1001, one over the
    // other; the parent itself for 0.
    static std::shared_ptr<Layer> zoom(std::shared_ptr<Layer> parent, int32_t count);

    ZoomLayer(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

private:
    std::array<int32_t, kGridCapacity> grid{};
};
