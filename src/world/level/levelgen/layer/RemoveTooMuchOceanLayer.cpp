/*
 * Breaks up open ocean by looking at each cell and its four neighbours in the parent's grid.
 */
#include "world/level/levelgen/layer/RemoveTooMuchOceanLayer.h"

RemoveTooMuchOceanLayer::RemoveTooMuchOceanLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool RemoveTooMuchOceanLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width,
                                       int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            initChunkSeed(_add(x, i), _add(z, j));
            int32_t result = p.centre();
            // The draw comes last, so it is made only for a cell surrounded by ocean. Neighbours
            // are read from the input, so two adjacent cells can both become land in one pass.
            if (result == 0 && p.north() == 0 && p.east() == 0 && p.west() == 0 && p.south() == 0 &&
                nextRandom(2) == 0) {
                result = 1;
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
