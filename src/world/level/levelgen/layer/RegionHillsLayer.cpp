/*
 * Combines two grids over the same rectangle: the parent's biomes and a noise that picks where
 * variants appear. The noise is filled into the layer's own work area, because filling it into the
 * caller's would overwrite the biomes. For each cell the noise is tested first, then a draw may
 * propose hills, and the neighbours decide whether the proposal stands.
 */
#include "world/level/levelgen/layer/RegionHillsLayer.h"

#include "world/level/biome/Biome.h"

namespace {

// Meaningful only while the sum is an index of the biome table, since biomeOf does not report a
// missing biome beyond it.
bool _hasVariant(int32_t id) {
    return Layer::biomeOf(id + BiomeId::kMutated) != nullptr;
}

} // namespace

RegionHillsLayer::RegionHillsLayer(int32_t constant, std::shared_ptr<Layer> parent,
                                   std::shared_ptr<Layer> riverNoise)
    : Layer(constant, std::move(parent)), riverNoise(std::move(riverNoise)) {}

bool RegionHillsLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height) ||
        !riverNoise->fillArea(noiseArea, _add(x, -1), _add(z, -1), width + 2, height + 2)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            initChunkSeed(_add(x, i), _add(z, j));
            const int32_t b = p.centre();
            const int32_t q = Around(noiseArea.current, width, i, j).centre();
            // Noise 2, 31 and 60 give 0, and 3, 32 and 61 give 1. Ocean noise 0 gives -2, so it
            // matches neither case below.
            const int32_t v = (q - 2) % 29;
            int32_t result = b;
            // A biome without a variant stays as it is here and is not considered for hills.
            if (b != 0 && q >= 2 && v == 1 && b < BiomeId::kMutated) {
                result = _hasVariant(b) ? b + BiomeId::kMutated : b;
            } else if (nextRandom(3) == 0 || v == 0) {
                int32_t h = b;
                switch (b) {
                case BiomeId::kDesert: h = BiomeId::kDesertHills; break;
                case BiomeId::kForest: h = BiomeId::kForestHills; break;
                case BiomeId::kBirchForest: h = BiomeId::kBirchForestHills; break;
                case BiomeId::kRoofedForest: h = BiomeId::kPlains; break;
                case BiomeId::kTaiga: h = BiomeId::kTaigaHills; break;
                case BiomeId::kMegaTaiga: h = BiomeId::kMegaTaigaHills; break;
                case BiomeId::kColdTaiga: h = BiomeId::kColdTaigaHills; break;
                case BiomeId::kPlains:
                    h = nextRandom(3) == 0 ? BiomeId::kForestHills : BiomeId::kForest;
                    break;
                case BiomeId::kIcePlains: h = BiomeId::kIceMountains; break;
                case BiomeId::kJungle: h = BiomeId::kJungleHills; break;
                case BiomeId::kOcean: h = BiomeId::kDeepOcean; break;
                case BiomeId::kExtremeHills: h = BiomeId::kExtremeHillsPlus; break;
                case BiomeId::kSavanna: h = BiomeId::kSavannaPlateau; break;
                default:
                    if (isSameBiome(b, BiomeId::kMesaPlateauF)) {
                        h = BiomeId::kMesa;
                    } else if (b == BiomeId::kDeepOcean && nextRandom(3) == 0) {
                        h = nextRandom(2) == 0 ? BiomeId::kPlains : BiomeId::kForest;
                    }
                    break;
                }
                // With v at 0 the hills must themselves have a variant; otherwise the cell keeps
                // its biome rather than turning into ordinary hills.
                if (v == 0 && h != b) {
                    h = _hasVariant(h) ? h + BiomeId::kMutated : b;
                }
                if (h != b) {
                    // At least three of the four neighbours must match, which keeps hills off the
                    // biome's edges. They are read from the parent's cells, so changes made in
                    // this pass do not count.
                    const int32_t same =
                        (isSameBiome(p.north(), b) ? 1 : 0) + (isSameBiome(p.east(), b) ? 1 : 0) +
                        (isSameBiome(p.west(), b) ? 1 : 0) + (isSameBiome(p.south(), b) ? 1 : 0);
                    result = same >= 3 ? h : b;
                }
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
