#include "world/level/levelgen/structure/MineshaftFeature.h"

#include "util/Random.h"

#include <algorithm>
#include <cstdlib>

bool MineshaftFeature::isFeatureChunk(BiomeSource&, Random& random, const ChunkPos& pos) {
    const int32_t x = pos.x;
    const int32_t z = pos.z;
    if (!(random.nextFloat() < 0.004f)) {
        return false;
    }
    const int64_t reach = std::max(std::llabs(static_cast<int64_t>(x)), std::llabs(static_cast<int64_t>(z)));
    return static_cast<int64_t>(random.nextInt(80)) < reach;
}

std::unique_ptr<StructureStart> MineshaftFeature::createStart(BiomeSource&, Random&, const ChunkPos&) {
    return nullptr;
}
