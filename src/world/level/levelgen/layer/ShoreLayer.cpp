/*
 * Replaces cells at the border of a biome with a beach, an edge or a desert, judging by the four
 * direct neighbours in the parent's grid. The first branch that fits a cell decides, so the
 * special biomes come before the general beach rule. No branch draws random numbers.
 */
#include "world/level/levelgen/layer/ShoreLayer.h"

#include "world/level/biome/Biome.h"

namespace {

// Neighbours beside which a jungle needs no edge. Oceans are among them, so that a jungle on the
// coast passes this test and can go on to become beach.
bool _isJungleCompatible(int32_t id) {
    const Biome* biome = Layer::biomeOf(id);
    if (biome != nullptr && biome->kind == Biome::kKindJungle) {
        return true;
    }
    return id == BiomeId::kJungleEdge || id == BiomeId::kJungle || id == BiomeId::kJungleHills ||
           id == BiomeId::kForest || id == BiomeId::kTaiga || Layer::isOceanic(id);
}

// An id without a biome counts as not mesa.
bool _isMesa(int32_t id) {
    const Biome* biome = Layer::biomeOf(id);
    return biome != nullptr && biome->kind == Biome::kKindMesa;
}

} // namespace

ShoreLayer::ShoreLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool ShoreLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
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
            const bool oceanNear =
                isOceanic(around[0]) || isOceanic(around[1]) || isOceanic(around[2]) || isOceanic(around[3]);
            // c itself when it is oceanic, `to` beside an ocean.
            const auto nearOcean = [&](int32_t to) { return !isOceanic(c) && oceanNear ? to : c; };
            const Biome* biome = biomeOf(c);
            int32_t result = c;
            // Only plain ocean counts here, unlike oceanNear, which also accepts deep and frozen
            // ocean.
            if (c == BiomeId::kMushroomIsland) {
                const bool ocean = around[0] == BiomeId::kOcean || around[1] == BiomeId::kOcean ||
                                   around[2] == BiomeId::kOcean || around[3] == BiomeId::kOcean;
                result = ocean ? BiomeId::kMushroomIslandShore : c;
            } else if (biome != nullptr && biome->kind == Biome::kKindJungle) {
                const bool compatible = _isJungleCompatible(around[0]) && _isJungleCompatible(around[1]) &&
                                        _isJungleCompatible(around[2]) && _isJungleCompatible(around[3]);
                // The edge takes precedence: a jungle cell with ocean to the north and desert to
                // the east becomes Jungle Edge, not Beach.
                if (!compatible) {
                    result = BiomeId::kJungleEdge;
                } else if (oceanNear) {
                    result = BiomeId::kBeach;
                }
            } else if (c == BiomeId::kExtremeHills || c == BiomeId::kExtremeHillsPlus ||
                       c == BiomeId::kExtremeHillsEdge) {
                // Tested before the snow branch, so these hills get a stone beach whatever their
                // snow accumulation.
                result = nearOcean(BiomeId::kStoneBeach);
            } else if (biome != nullptr && biome->getSnowAccumulation() > 0.0f) {
                // nearOcean also checks the cell itself, so a frozen ocean cell that gets here is
                // not turned into a beach.
                result = nearOcean(BiomeId::kColdBeach);
            } else if (c == BiomeId::kMesa || c == BiomeId::kMesaPlateauF) {
                const bool mesa =
                    _isMesa(around[0]) && _isMesa(around[1]) && _isMesa(around[2]) && _isMesa(around[3]);
                // Mesa borders the sea directly, with no beach. Inland, a single neighbour that is
                // not mesa, such as plains, makes the cell desert, which puts a rim around the
                // mesa.
                result = oceanNear || mesa ? c : BiomeId::kDesert;
            } else if (c != BiomeId::kOcean && c != BiomeId::kDeepOcean && c != BiomeId::kRiver &&
                       c != BiomeId::kSwampland) {
                // Rivers and swamps are left out above and so meet the ocean without a beach.
                result = oceanNear ? BiomeId::kBeach : c;
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
