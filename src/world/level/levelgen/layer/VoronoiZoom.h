#pragma once

#include "world/level/levelgen/layer/Layer.h"

#include <array>

// Quadruples the resolution: each parent cell has a jittered point near its
// corner, and every cell takes the value of the nearest of the four points
// around it (float arithmetic throughout). The column-resolution output of
// the stack.
class VoronoiZoom : public Layer {
public:
    // Cells of the enlarged grid, which bounds a request.
    static constexpr int32_t kGridCapacity = 1024;

    VoronoiZoom(int32_t constant, std::shared_ptr<Layer> parent);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

private:
    std::array<int32_t, kGridCapacity> grid{};
    // The jittered points of the parent cells, x then z.
    std::array<float, LayerWorkArea::kCapacity> pointX{};
    std::array<float, LayerWorkArea::kCapacity> pointZ{};
};
