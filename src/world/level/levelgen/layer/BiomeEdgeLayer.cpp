/*
 * Rewrites a cell to a transition biome when its four direct neighbours do not suit it. Each cell
 * goes through one chain of cases in which the first match decides, and its neighbours are read
 * from the parent's map, so changes do not spread within one pass.
 */
#include "world/level/levelgen/layer/BiomeEdgeLayer.h"

#include "world/level/biome/Biome.h"

namespace {

bool _any(const int32_t (&neighbours)[4], int32_t id) {
    return neighbours[0] == id || neighbours[1] == id || neighbours[2] == id || neighbours[3] == id;
}

} // namespace

BiomeEdgeLayer::BiomeEdgeLayer(int32_t constant, std::shared_ptr<Layer> parent, int32_t generatorType)
    : Layer(constant, std::move(parent)), swampRule(generatorType == 1) {}

// Identical biomes pass before any lookup. Otherwise both ids need a biome: categories 1 and 3
// clash, while 1 and 2 agree because 2 goes with everything.
bool BiomeEdgeLayer::canBeNeighbours(int32_t a, int32_t b) {
    if (isSameBiome(a, b)) {
        return true;
    }
    const Biome* first = biomeOf(a);
    const Biome* second = biomeOf(b);
    if (first == nullptr || second == nullptr) {
        return false;
    }
    const int32_t t1 = first->getTemperatureCategory();
    const int32_t t2 = second->getTemperatureCategory();
    return t1 == t2 || t1 == 2 || t2 == 2;
}

bool BiomeEdgeLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            initChunkSeed(_add(x, i), _add(z, j));
            const int32_t c = p.centre();
            const int32_t around[4] = {p.north(), p.east(), p.west(), p.south()};
            // One differing neighbour makes this false, but the comparison is isSameBiome rather
            // than equal ids.
            const auto allSame = [&](int32_t from) {
                return isSameBiome(around[0], from) && isSameBiome(around[1], from) &&
                       isSameBiome(around[2], from) && isSameBiome(around[3], from);
            };
            int32_t result = c;
            // Hills go by compatibility, so a different neighbour alone does not create an edge;
            // the mesa and taiga cases below demand sameness on all sides.
            if (isSameBiome(c, BiomeId::kExtremeHills)) {
                const bool compatible = canBeNeighbours(around[0], BiomeId::kExtremeHills) &&
                                        canBeNeighbours(around[1], BiomeId::kExtremeHills) &&
                                        canBeNeighbours(around[2], BiomeId::kExtremeHills) &&
                                        canBeNeighbours(around[3], BiomeId::kExtremeHills);
                result = compatible ? c : BiomeId::kExtremeHillsEdge;
            } else if (c == BiomeId::kMesaPlateauF || c == BiomeId::kMesaPlateau) {
                result = allSame(c) ? c : BiomeId::kMesa;
            } else if (c == BiomeId::kMegaTaiga) {
                result = allSame(c) ? c : BiomeId::kTaiga;
            } else if (c == BiomeId::kDesert) {
                // A single ice plains neighbour is enough; the cell changes on the desert side of
                // the border.
                result = _any(around, BiomeId::kIcePlains) ? BiomeId::kExtremeHillsPlus : c;
            } else if (swampRule && c == BiomeId::kSwampland) {
                // Tested before jungle, so a swamp with desert on one side and jungle on another
                // becomes plains. With neither group present it stays swamp.
                if (_any(around, BiomeId::kDesert) || _any(around, BiomeId::kColdTaiga) ||
                    _any(around, BiomeId::kIcePlains)) {
                    result = BiomeId::kPlains;
                } else if (_any(around, BiomeId::kJungle)) {
                    result = BiomeId::kJungleEdge;
                }
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
