#pragma once

#include "world/level/TileID.h"

#include <cstdint>

// The terrain of a chunk filled from its density grid: 5 x 17 x 5 samples,
// 4 tiles apart in x and z and 8 in y, index (x * 5 + z) * 17 + y, blended
// trilinearly tile by tile. A tile of positive density is `solid`; the rest
// is `liquid` below `liquidBelow` and air above.
struct DensityFill {
    static constexpr int32_t kGridSide = 5;
    static constexpr int32_t kGridHeight = 17;
    static constexpr int32_t kGridSize = kGridSide * kGridSide * kGridHeight;

    TileID solid;
    TileID liquid;
    int32_t liquidBelow;
    // The first tile of each run of four along z reaches its density one
    // step back and one forward, as the overworld always has (the rounding
    // differs from taking the sample itself, and its terrain depends on it).
    bool stepIntoFirst;

    // Writes all 16 x 128 x 16 `tiles` (indexed x << 11 | z << 7 | y).
    void fill(const float* grid, TileID* tiles) const;
};
