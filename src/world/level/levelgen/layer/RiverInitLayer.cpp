/*
 * Turns the climates into per-cell noise that later layers zoom and compare.
 */
#include "world/level/levelgen/layer/RiverInitLayer.h"

RiverInitLayer::RiverInitLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool RiverInitLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillFromParent(area, x, z, width, height)) {
        return false;
    }
    const int32_t* in = area.current;
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            initChunkSeed(_add(x, i), _add(z, j));
            // The draw gives 0 to 299998, and adding 2 keeps land clear of 0 and 1, so readers can
            // recognise it by v >= 2.
            out[j * width + i] = in[j * width + i] >= 1 ? nextRandom(299999) + 2 : 0;
        }
    }
    area.swap();
    return true;
}
