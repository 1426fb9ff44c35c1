/*
 * Turns a coarse density grid into tiles, one cell of 4 x 8 x 4 tiles at a time. Within a cell the
 * four vertical edges are stepped up in y, then blended across x, and last along z. Each stage
 * adds a fixed increment to a running value, so reordering the sums can change the rounding and
 * with it the terrain.
 */
#include "world/level/levelgen/DensityFill.h"

#include <cstddef>

void DensityFill::fill(const float* grid, TileID* tiles) const {
    const auto at = [grid](int32_t a, int32_t b, int32_t y) {
        return grid[static_cast<size_t>((a * kGridSide + b) * kGridHeight + y)];
    };
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t k = 0; k < 4; ++k) {
            for (int32_t j = 0; j < 16; ++j) {
                float d00 = at(i, k, j);
                float d01 = at(i, k + 1, j);
                float d10 = at(i + 1, k, j);
                float d11 = at(i + 1, k + 1, j);
                // Rise per tile over the 8 tiles to the next sample; j = 15 reads sample 16, the
                // grid's top.
                const float s00 = (at(i, k, j + 1) - d00) * 0.125f;
                const float s01 = (at(i, k + 1, j + 1) - d01) * 0.125f;
                const float s10 = (at(i + 1, k, j + 1) - d10) * 0.125f;
                const float s11 = (at(i + 1, k + 1, j + 1) - d11) * 0.125f;
                for (int32_t yy = 0; yy < 8; ++yy) {
                    const int32_t y = j * 8 + yy;
                    const TileID empty = y < liquidBelow ? liquid : 0;
                    float a0 = d00;
                    float a1 = d01;
                    const float e0 = (d10 - d00) * 0.25f;
                    const float e1 = (d11 - d01) * 0.25f;
                    for (int32_t xx = 0; xx < 4; ++xx) {
                        const float step = (a1 - a0) * 0.25f;
                        float density = stepIntoFirst ? (a0 - step) + step : a0;
                        // For i = 1, xx = 2, k = 2, y = 5 this is 6 << 11 | 8 << 7 | 5 = 13317.
                        const int32_t index = (i * 4 + xx) << 11 | (k * 4) << 7 | y;
                        for (int32_t zz = 0; zz < 4; ++zz) {
                            if (zz > 0) {
                                density += step;
                            }
                            // A density of exactly 0 counts as empty.
                            tiles[static_cast<size_t>(index + (zz << 7))] = density > 0.0f ? solid : empty;
                        }
                        a0 += e0;
                        a1 += e1;
                    }
                    d00 += s00;
                    d01 += s01;
                    d10 += s10;
                    d11 += s11;
                }
            }
        }
    }
}
