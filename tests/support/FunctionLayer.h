#pragma once

#include "world/level/levelgen/layer/Layer.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A layer whose cells are a function of their world position, recording
// the rectangles it is asked for: a parent for testing one layer alone.
class FunctionLayer : public Layer {
public:
    struct Request {
        int32_t x, z, width, height;
    };

    explicit FunctionLayer(std::function<int32_t(int32_t x, int32_t z)> cell)
        : Layer(0, nullptr), cell(std::move(cell)) {}
    // The same value everywhere.
    explicit FunctionLayer(int32_t value) : FunctionLayer([value](int32_t, int32_t) { return value; }) {}

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override {
        requests.push_back({x, z, width, height});
        if (!_fits(width, height)) {
            return false;
        }
        for (int32_t j = 0; j < height; ++j) {
            for (int32_t i = 0; i < width; ++i) {
                area.next[j * width + i] = cell(x + i, z + j);
            }
        }
        area.swap();
        return true;
    }

    std::function<int32_t(int32_t, int32_t)> cell;
    std::vector<Request> requests;
};

// The cells of one request of a layer, row by row; empty when refused.
inline std::vector<int32_t> fillCells(Layer& layer, int32_t x, int32_t z, int32_t width, int32_t height) {
    LayerWorkArea area;
    if (!layer.fillArea(area, x, z, width, height)) {
        return {};
    }
    return std::vector<int32_t>(area.current, area.current + width * height);
}
