#pragma once

#include <array>
#include <cstdint>
#include <utility>

// The scratch cells of one layer query: two halves that the layers of a
// stack fill in turn. A layer has its parent fill `current`, writes its own
// cells into `next` and swaps the two; on return `current` holds the
// requested rectangle row by row, cell (i, j) at j * width + i.
//
// kCapacity bounds every rectangle asked of a layer, the enlarged ones that
// layers ask of their parents included; a layer refuses a larger request.
// The biome source's largest queries (10 x 10 quarter-resolution cells, 16 x
// 16 columns) ask at most 22 x 22 cells of any layer.
//
// Made by the caller and used by one query at a time. Not copyable: current
// and next point into the area itself.
struct LayerWorkArea {
    static constexpr int32_t kCapacity = 576;

    LayerWorkArea() = default;
    LayerWorkArea(const LayerWorkArea&) = delete;
    LayerWorkArea& operator=(const LayerWorkArea&) = delete;

    void swap() { std::swap(current, next); }

    std::array<int32_t, kCapacity> cellsA{};
    std::array<int32_t, kCapacity> cellsB{};
    int32_t* current = cellsA.data();
    int32_t* next = cellsB.data();
};
