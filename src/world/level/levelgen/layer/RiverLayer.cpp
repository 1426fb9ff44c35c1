/*
 * Draws the outlines of noise regions as rivers, without any random draws of its own.
 */
#include "world/level/levelgen/layer/RiverLayer.h"

#include "world/level/biome/Biome.h"

namespace {

// Noise values by parity: 2 or 3 for land, the value itself for ocean.
int32_t _parity(int32_t v) {
    // Noise 10 becomes 2, 7 becomes 3 and 0 stays 0. Two regions with different noise but equal
    // parity, such as 10 and 24, therefore have no river between them.
    return v >= 2 ? 2 + (v & 1) : v;
}

} // namespace

RiverLayer::RiverLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool RiverLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            const int32_t c = _parity(p.centre());
            const bool level = c == _parity(p.north()) && c == _parity(p.east()) && c == _parity(p.west()) &&
                               c == _parity(p.south());
            // -1 is no biome id; the mixer leaves the biome alone there.
            out[j * width + i] = level ? -1 : BiomeId::kRiver;
        }
    }
    area.swap();
    return true;
}
