/*
 * Fills the same rectangle from two branches and merges them cell by cell without random draws.
 * The rivers go into a work area of the layer's own, because the biomes are waiting in the
 * caller's. Both branches must have the same resolution, as one index serves both grids.
 */
#include "world/level/levelgen/layer/RiverMixerLayer.h"

#include "world/level/biome/Biome.h"

RiverMixerLayer::RiverMixerLayer(int32_t constant, std::shared_ptr<Layer> biomes,
                                 std::shared_ptr<Layer> rivers)
    : Layer(constant, nullptr), biomes(std::move(biomes)), rivers(std::move(rivers)) {}

// The base class sees no parent here, so without these calls neither branch would get the world
// seed.
int64_t RiverMixerLayer::initWorldSeed(int64_t seed) {
    biomes->initWorldSeed(seed);
    rivers->initWorldSeed(seed);
    return Layer::initWorldSeed(seed);
}

bool RiverMixerLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fits(width, height) || !biomes->fillArea(area, x, z, width, height) ||
        !rivers->fillArea(riverArea, x, z, width, height)) {
        return false;
    }
    const int32_t* in = area.current;
    const int32_t* river = riverArea.current;
    int32_t* out = area.next;
    for (int32_t k = 0; k < width * height; ++k) {
        const int32_t b = in[k];
        const int32_t r = river[k];
        int32_t result = b;
        if (b != BiomeId::kOcean && b != BiomeId::kDeepOcean && r == BiomeId::kRiver) {
            // Ice plains and mushroom islands are tested before the general case, which would put
            // an ordinary river there.
            if (b == BiomeId::kIcePlains) {
                result = BiomeId::kFrozenRiver;
            } else if (b == BiomeId::kMushroomIsland || b == BiomeId::kMushroomIslandShore) {
                result = BiomeId::kMushroomIslandShore;
            } else {
                // r equals the river id (7) here, so the mask leaves it unchanged.
                result = r & 255;
            }
        }
        out[k] = result;
    }
    area.swap();
    return true;
}
