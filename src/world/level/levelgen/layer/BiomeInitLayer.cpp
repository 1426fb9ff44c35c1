/*
 * Maps each climate value of the parent, cell for cell, to a biome id, mostly by a random pick
 * from a list in which a repeated id has more weight. The constructor fills the lists and fillArea
 * only reads them. Oceanic cells and mushroom islands skip the lists and keep their id.
 */
#include "world/level/levelgen/layer/BiomeInitLayer.h"

#include "world/level/biome/Biome.h"

BiomeInitLayer::BiomeInitLayer(int32_t constant, std::shared_ptr<Layer> parent, int32_t generatorType)
    : Layer(constant, std::move(parent)), warm{BiomeId::kDesert,  BiomeId::kDesert,  BiomeId::kDesert,
                                               BiomeId::kSavanna, BiomeId::kSavanna, BiomeId::kPlains},
      cold{BiomeId::kForest, BiomeId::kExtremeHills, BiomeId::kTaiga, BiomeId::kPlains},
      frozen{BiomeId::kIcePlains, BiomeId::kIcePlains, BiomeId::kIcePlains, BiomeId::kColdTaiga} {
    temperate.push_back(BiomeId::kForest);
    // The extra entry goes in second place, so the list has 8 entries instead of 7 and the later
    // ones move up by one. Length and order both decide which biome a given draw picks.
    if (generatorType == 1) {
        temperate.push_back(BiomeId::kRoofedForest);
    }
    for (const int32_t id : {BiomeId::kExtremeHills, BiomeId::kPlains, BiomeId::kPlains, BiomeId::kPlains,
                             BiomeId::kBirchForest, BiomeId::kSwampland}) {
        temperate.push_back(id);
    }
}

bool BiomeInitLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillFromParent(area, x, z, width, height)) {
        return false;
    }
    const int32_t* in = area.current;
    int32_t* out = area.next;
    const int32_t temperateCount = static_cast<int32_t>(temperate.size());
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            initChunkSeed(_add(x, i), _add(z, j));
            const int32_t v = in[j * width + i];
            // Bits 8 to 11 carry the special mark and the other bits the climate: 258 (0x102)
            // gives m = 2 with special set, hence jungle.
            const int32_t m = v & ~0xF00;
            const bool special = (v & 0xF00) != 0;
            int32_t result;
            if (isOceanic(m) || m == BiomeId::kMushroomIsland) {
                result = m;
            } else if (m == 1) {
                if (special) {
                    result = nextRandom(3) == 0 ? BiomeId::kMesaPlateau : BiomeId::kMesaPlateauF;
                } else {
                    // Half of the picks give desert, a third savanna and a sixth plains.
                    result = selectRandom(warm.data(), 6);
                }
            } else if (m == 2) {
                result = special ? BiomeId::kJungle : selectRandom(temperate.data(), temperateCount);
            } else if (m == 3) {
                result = special ? BiomeId::kMegaTaiga : selectRandom(cold.data(), 4);
            } else if (m == 4) {
                // The special mark has no effect on this climate.
                result = selectRandom(frozen.data(), 4);
            } else {
                result = BiomeId::kMushroomIsland;
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
