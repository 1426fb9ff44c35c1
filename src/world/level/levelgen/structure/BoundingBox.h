#pragma once

#include <cstdint>

// A box of tiles, both corners included.
struct BoundingBox {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t z0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t z1 = 0;

    bool intersects(const BoundingBox& other) const {
        return x1 >= other.x0 && x0 <= other.x1 && z1 >= other.z0 && z0 <= other.z1 && y1 >= other.y0 &&
               y0 <= other.y1;
    }
    bool isInside(int32_t x, int32_t y, int32_t z) const {
        return x >= x0 && x <= x1 && z >= z0 && z <= z1 && y >= y0 && y <= y1;
    }
};
