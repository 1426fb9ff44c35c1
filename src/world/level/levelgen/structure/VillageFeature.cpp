#include "world/level/levelgen/structure/VillageFeature.h"

bool VillageFeature::isFeatureChunk(BiomeSource&, Random&, int32_t, int32_t) {
    return false;
}
