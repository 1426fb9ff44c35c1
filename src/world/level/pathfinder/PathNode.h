#pragma once

#include "Core/Math/TilePos.h"

#include <cmath>
#include <cstdint>

// One cell of a path search: where the mob's feet (the lowest corner of its
// size box) would stand, with the search's costs. The node cache of a
// PathFinder owns one per position; a Path keeps copies of positions only.
struct PathNode {
    PathNode() = default;
    PathNode(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}

    TilePos pos() const { return TilePos(x, y, z); }
    bool samePos(const PathNode& o) const { return x == o.x && y == o.y && z == o.z; }
    // Straight-line distance between the integer positions.
    float distanceTo(const PathNode& o) const {
        const float dx = static_cast<float>(o.x - x);
        const float dy = static_cast<float>(o.y - y);
        const float dz = static_cast<float>(o.z - z);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    bool isQueued() const { return heapIndex >= 0; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // Slot in the open set; -1 when not queued.
    int32_t heapIndex = -1;
    float g = 0.0f;
    float h = 0.0f;
    float f = 0.0f;
    PathNode* cameFrom = nullptr;
    bool closed = false;
};
