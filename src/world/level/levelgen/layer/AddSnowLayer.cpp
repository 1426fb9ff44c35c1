/*
 * Replaces each land cell with a random climate value and keeps ocean at 0. The draw depends on
 * the cell's position, and the land's former value is lost.
 */
#include "world/level/levelgen/layer/AddSnowLayer.h"

AddSnowLayer::AddSnowLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool AddSnowLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const int32_t c = Around(area.current, width, i, j).centre();
            initChunkSeed(_add(x, i), _add(z, j));
            int32_t result = 0;
            if (c != 0) {
                // 0 gives frozen, 1 gives cold and 2 to 5 give warm. Ocean cells draw nothing.
                const int32_t r = nextRandom(6);
                result = r == 0 ? 4 : (r == 1 ? 3 : 1);
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
