#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>

// A box of chunk cells covering a box of tiles: x and z are the tile corners
// shifted right by 4, y the corners clamped to 0..127 and divided by the cell
// side (0..0 when flat). Walked x fastest, then z, then y. A plain value.
struct Bounds {
    TilePos min;
    TilePos max;
    // max - min + 1 on each axis.
    TilePos dim;
    int32_t area = 0;   // dim.x * dim.z
    int32_t volume = 0; // area * dim.y
    int32_t side = 16;

    Bounds() = default;
    Bounds(const TilePos& tileMin, const TilePos& tileMax, int32_t cellSide, bool flat);

    bool contains(const TilePos& cell) const {
        return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y && cell.z >= min.z &&
               cell.z <= max.z;
    }

    bool operator==(const Bounds&) const = default;
};
