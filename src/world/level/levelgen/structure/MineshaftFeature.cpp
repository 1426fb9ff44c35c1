#include "world/level/levelgen/structure/MineshaftFeature.h"

#include "util/Random.h"

#include <algorithm>
#include <cstdlib>

bool MineshaftFeature::isFeatureChunk(BiomeSource&, Random& random, int32_t x, int32_t z) {
    if (!(random.nextFloat() < 0.004f)) {
        return false;
    }
    const int64_t reach = std::max(std::llabs(static_cast<int64_t>(x)), std::llabs(static_cast<int64_t>(z)));
    return static_cast<int64_t>(random.nextInt(80)) < reach;
}
