/*
 * Copies the parent's bordered cells to area.next, replacing a cell whose opposite neighbours
 * agree, then swaps the buffers so the result is what the caller reads.
 */
#include "world/level/levelgen/layer/SmoothLayer.h"

SmoothLayer::SmoothLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool SmoothLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            const int32_t w = p.west();
            const int32_t e = p.east();
            const int32_t n = p.north();
            const int32_t s = p.south();
            int32_t result = p.centre();
            // Both pairs agree, so a draw seeded from the cell's own coordinates settles it: with
            // west and east 4, north and south 7, a draw of 0 gives 4 and 1 gives 7.
            if (w == e && n == s) {
                initChunkSeed(_add(x, i), _add(z, j));
                result = nextRandom(2) == 0 ? w : n;
            } else if (w == e) {
                result = w;
            } else if (n == s) {
                result = n;
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
