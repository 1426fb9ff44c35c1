/*
 * Enlarges the parent's area four times along both axes, with irregular borders between values.
 * The parent leaves its cells in area.current, one jittered point is computed for each of them,
 * and the 4 x 4 blocks between neighbouring points are filled in the member grid. The requested
 * window is then copied to area.next and the buffers are swapped. The grid and point arrays are
 * overwritten by each fill, so one object cannot serve two fills at once.
 */
#include "world/level/levelgen/layer/VoronoiZoom.h"

#include <algorithm>
#include <cstring>

VoronoiZoom::VoronoiZoom(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool VoronoiZoom::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fits(width, height)) {
        return false;
    }
    const int32_t x2 = _add(x, -2);
    const int32_t z2 = _add(z, -2);
    // The arithmetic shift rounds down, so negative coordinates find the right parent cell: x = 0
    // gives x2 = -2, px = -1 and a window starting 2 columns into that cell's block.
    const int32_t px = x2 >> 2;
    const int32_t pz = z2 >> 2;
    // One more parent cell where (width >> 2) + 2 would leave the grid short
    // of the request (widths of 2 or 3 modulo 4); the cells do not change.
    const int32_t pw = std::max((width >> 2) + 2, (((x2 & 3) + width + 3) >> 2) + 1);
    // With height 2 and z2 & 3 equal to 3, grid rows 3 and 4 are needed. The first term gives 2
    // parent rows, a single block; the second gives 3, so two blocks.
    const int32_t ph = std::max((height >> 2) + 2, (((z2 & 3) + height + 3) >> 2) + 1);
    // The enlarged grid covers (4 px, 4 pz) onwards.
    const int32_t gw = (pw - 1) * 4;
    const int32_t gh = (ph - 1) * 4;
    if (!_fits(gw, gh, kGridCapacity) || !parent->fillArea(area, px, pz, pw, ph)) {
        return false;
    }
    // Each parent cell's point, reseeded from the cell: jittered by up to
    // 1.8 cells from its corner.
    for (int32_t r = 0; r < ph; ++r) {
        for (int32_t c = 0; c < pw; ++c) {
            initChunkSeed(static_cast<int32_t>(static_cast<uint32_t>(px + c) * 4u),
                          static_cast<int32_t>(static_cast<uint32_t>(pz + r) * 4u));
            // The draw is scaled to -0.5 up to just under 0.5, then by 3.6: 0 gives -1.8 and 512
            // gives 0. The x draw comes before the z draw, and swapping them would move the
            // borders.
            const float jx = (static_cast<float>(nextRandom(1024)) * 0.0009765625f - 0.5f) * 3.6f;
            const float jz = (static_cast<float>(nextRandom(1024)) * 0.0009765625f - 0.5f) * 3.6f;
            pointX[static_cast<size_t>(r * pw + c)] = jx;
            pointZ[static_cast<size_t>(r * pw + c)] = jz;
        }
    }
    const int32_t* in = area.current;
    for (int32_t r = 0; r < ph - 1; ++r) {
        const int32_t* row = in + r * pw;
        const float* xs = pointX.data() + r * pw;
        const float* zs = pointZ.data() + r * pw;
        // The west corners of the first block keep their values whole; the
        // others come masked from the previous block's east corners.
        int32_t v0 = row[0];
        int32_t v2 = row[pw];
        for (int32_t c = 0; c < pw - 1; ++c) {
            // The mask keeps the low eight bits: 300 becomes 44 here, while in column 0 it stays
            // 300.
            const int32_t v1 = row[c + 1] & 255;
            const int32_t v3 = row[pw + c + 1] & 255;
            const float x0 = xs[c];
            const float z0 = zs[c];
            // Points are stored relative to their own corner, so the east and south ones are moved
            // 4 cells into this block's frame.
            const float x1 = xs[c + 1] + 4.0f;
            const float z1 = zs[c + 1];
            const float x2j = xs[pw + c];
            const float z2j = zs[pw + c] + 4.0f;
            const float x3 = xs[pw + c + 1] + 4.0f;
            const float z3 = zs[pw + c + 1] + 4.0f;
            for (int32_t s = 0; s < 4; ++s) {
                const float fs = static_cast<float>(s);
                int32_t* cell = grid.data() + (4 * r + s) * gw + 4 * c;
                for (int32_t t = 0; t < 4; ++t) {
                    const float ft = static_cast<float>(t);
                    const float d0 = (ft - x0) * (ft - x0) + (fs - z0) * (fs - z0);
                    const float d1 = (ft - x1) * (ft - x1) + (fs - z1) * (fs - z1);
                    const float d2 = (ft - x2j) * (ft - x2j) + (fs - z2j) * (fs - z2j);
                    const float d3 = (ft - x3) * (ft - x3) + (fs - z3) * (fs - z3);
                    // The comparisons are strict, so a tie for nearest falls through to the
                    // south-east value.
                    int32_t value = v3;
                    if (d0 < d1 && d0 < d2 && d0 < d3) {
                        value = v0;
                    } else if (d1 < d0 && d1 < d2 && d1 < d3) {
                        value = v1;
                    } else if (d2 < d0 && d2 < d1 && d2 < d3) {
                        value = v2;
                    }
                    cell[t] = value;
                }
            }
            v0 = v1;
            v2 = v3;
        }
    }
    int32_t* out = area.next;
    const int32_t* first = grid.data() + (z2 & 3) * gw + (x2 & 3);
    for (int32_t j = 0; j < height; ++j) {
        std::memcpy(out + j * width, first + j * gw, sizeof(int32_t) * static_cast<size_t>(width));
    }
    area.swap();
    return true;
}
