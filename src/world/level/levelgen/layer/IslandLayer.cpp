/*
 * Generates cells from random draws alone, with no parent to fill from, so it checks the size
 * itself.
 */
#include "world/level/levelgen/layer/IslandLayer.h"

IslandLayer::IslandLayer(int32_t constant) : Layer(constant, nullptr) {}

bool IslandLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fits(width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            initChunkSeed(_add(x, i), _add(z, j));
            out[j * width + i] = nextRandom(10) == 0 ? 1 : 0;
        }
    }
    // Holds when the rectangle contains (0, 0). For x = -2, z = -1 and width 5 the index is 1 * 5
    // + 2 = 7.
    if (x > -width && x <= 0 && z > -height && z <= 0) {
        out[-z * width - x] = 1;
    }
    area.swap();
    return true;
}
