#pragma once

#include <cstdint>

// A box of tiles, both corners included. A box whose maximum lies below its
// minimum on an axis is empty.
struct BoundingBox {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t z0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t z1 = 0;

    // Minimum 2147483647, maximum -2147483647 on every axis.
    static constexpr BoundingBox empty() {
        return {2147483647, 2147483647, 2147483647, -2147483647, -2147483647, -2147483647};
    }

    // The box of a new piece whose foot is at (x, y, z), running away from
    // the foot in `orientation` (0 south, 1 west, 2 north, 3 east; any other
    // value as south). offZ is 0 wherever it is used.
    static BoundingBox forOrientation(int32_t x, int32_t y, int32_t z, int32_t offX, int32_t offY,
                                      int32_t offZ, int32_t width, int32_t height, int32_t depth,
                                      int32_t orientation) {
        const int32_t y0 = y + offY;
        const int32_t y1 = y0 + height - 1;
        switch (orientation) {
        case 2: return {x + offX, y0, z - depth + 1 + offZ, x + offX + width - 1, y1, z + offZ};
        case 1: return {x - depth + 1 + offZ, y0, z + offX, x + offZ, y1, z + offX + width - 1};
        case 3: return {x + offZ, y0, z + offX, x + depth - 1 + offZ, y1, z + offX + width - 1};
        default: return {x + offX, y0, z + offZ, x + offX + width - 1, y1, z + depth - 1 + offZ};
        }
    }

    bool intersects(const BoundingBox& other) const {
        return x1 >= other.x0 && x0 <= other.x1 && z1 >= other.z0 && z0 <= other.z1 && y1 >= other.y0 &&
               y0 <= other.y1;
    }
    bool isInside(int32_t x, int32_t y, int32_t z) const {
        return x >= x0 && x <= x1 && z >= z0 && z <= z1 && y >= y0 && y <= y1;
    }
    void move(int32_t dx, int32_t dy, int32_t dz) {
        x0 += dx;
        y0 += dy;
        z0 += dz;
        x1 += dx;
        y1 += dy;
        z1 += dz;
    }
    // Grows the box to hold `other`.
    void expand(const BoundingBox& other) {
        x0 = other.x0 < x0 ? other.x0 : x0;
        y0 = other.y0 < y0 ? other.y0 : y0;
        z0 = other.z0 < z0 ? other.z0 : z0;
        x1 = other.x1 > x1 ? other.x1 : x1;
        y1 = other.y1 > y1 ? other.y1 : y1;
        z1 = other.z1 > z1 ? other.z1 : z1;
    }
    int32_t getXSpan() const { return x1 - x0 + 1; }
    int32_t getYSpan() const { return y1 - y0 + 1; }
    int32_t getZSpan() const { return z1 - z0 + 1; }

    bool operator==(const BoundingBox&) const = default;
};
