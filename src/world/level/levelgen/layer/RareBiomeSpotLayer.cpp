/*
 * Gives each cell one draw and swaps plains for its variant when the draw is 0, passing other
 * biomes through.
 */
#include "world/level/levelgen/layer/RareBiomeSpotLayer.h"

#include "world/level/biome/Biome.h"

RareBiomeSpotLayer::RareBiomeSpotLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool RareBiomeSpotLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // The input has a border although just the centre is read, so its indices differ from
            // the output's: at width 4, output cell 0 is input cell 7.
            const int32_t c = Around(area.current, width, i, j).centre();
            initChunkSeed(_add(x, i), _add(z, j));
            const bool rare = nextRandom(57) == 0;
            out[j * width + i] = rare && c == BiomeId::kPlains ? BiomeId::kPlains + BiomeId::kMutated : c;
        }
    }
    area.swap();
    return true;
}
