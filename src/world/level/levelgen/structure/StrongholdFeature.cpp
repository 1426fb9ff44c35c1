#include "world/level/levelgen/structure/StrongholdFeature.h"

bool StrongholdFeature::isFeatureChunk(BiomeSource&, Random&, int32_t, int32_t) {
    return false;
}
