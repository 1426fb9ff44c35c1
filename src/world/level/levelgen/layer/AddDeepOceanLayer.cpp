/*
 * Replaces ocean cells enclosed by ocean with deep ocean and passes all other cells through, using
 * no random numbers.
 */
#include "world/level/levelgen/layer/AddDeepOceanLayer.h"

#include "world/level/biome/Biome.h"

AddDeepOceanLayer::AddDeepOceanLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool AddDeepOceanLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            int32_t result = p.centre();
            // One land side is enough to keep plain ocean. Tests read area.current while results
            // go to area.next, so a cell just deepened does not affect its neighbours.
            if (result == 0 && p.north() == 0 && p.east() == 0 && p.west() == 0 && p.south() == 0) {
                result = BiomeId::kDeepOcean;
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
