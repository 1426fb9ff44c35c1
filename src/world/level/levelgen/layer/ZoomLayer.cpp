/*
 * Doubles the parent's resolution by filling a grid of 2 x 2 blocks, then copies the requested
 * window to area.next and swaps the buffers. Random picks are seeded per parent cell, so they do
 * not depend on where the request starts.
 */
#include "world/level/levelgen/layer/ZoomLayer.h"

#include <cstring>

std::shared_ptr<Layer> ZoomLayer::zoom(std::shared_ptr<Layer> parent, int32_t count) {
    // Each pass moves the chain built so far into a new zoom, so the last one made is the
    // outermost and is the one returned.
    for (int32_t i = 0; i < count; ++i) {
        parent = std::make_shared<ZoomLayer>(1001, std::move(parent));
    }
    return parent;
}

ZoomLayer::ZoomLayer(int32_t constant, std::shared_ptr<Layer> parent) : Layer(constant, std::move(parent)) {}

bool ZoomLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fits(width, height)) {
        return false;
    }
    const int32_t px = x >> 1;
    const int32_t pz = z >> 1;
    // Width 3 gives 3 parent columns and a grid 4 wide, which still holds the window when an odd x
    // skips one column.
    const int32_t pw = (width >> 1) + 2;
    const int32_t ph = (height >> 1) + 2;
    // The enlarged grid covers (2 px, 2 pz) onwards.
    const int32_t gw = (pw - 1) * 2;
    const int32_t gh = (ph - 1) * 2;
    if (!_fits(gw, gh, kGridCapacity) || !parent->fillArea(area, px, pz, pw, ph)) {
        return false;
    }
    const int32_t* in = area.current;
    for (int32_t r = 0; r < ph - 1; ++r) {
        const int32_t* row = in + r * pw;
        int32_t* top = grid.data() + 2 * r * gw;
        int32_t* bottom = top + gw;
        for (int32_t c = 0; c < pw - 1; ++c) {
            const int32_t a = row[c];
            const int32_t b = row[c + 1];
            const int32_t l = row[pw + c];
            const int32_t d = row[pw + c + 1];
            // Parent cell (3, 5) seeds with (6, 10); the unsigned product wraps instead of
            // overflowing.
            initChunkSeed(static_cast<int32_t>(static_cast<uint32_t>(px + c) * 2u),
                          static_cast<int32_t>(static_cast<uint32_t>(pz + r) * 2u));
            const int32_t south[2] = {a, l};
            const int32_t east[2] = {a, b};
            top[2 * c] = a;
            // The picks share one seeded sequence, so south must stay before east.
            bottom[2 * c] = selectRandom(south, 2);
            top[2 * c + 1] = selectRandom(east, 2);
            bottom[2 * c + 1] = selectModeOrRandom(a, b, l, d);
        }
    }
    int32_t* out = area.next;
    const int32_t* first = grid.data() + (z & 1) * gw + (x & 1);
    for (int32_t j = 0; j < height; ++j) {
        std::memcpy(out + j * width, first + j * gw, sizeof(int32_t) * static_cast<size_t>(width));
    }
    area.swap();
    return true;
}
