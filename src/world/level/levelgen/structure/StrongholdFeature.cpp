#include "world/level/levelgen/structure/StrongholdFeature.h"

bool StrongholdFeature::isFeatureChunk(BiomeSource&, Random&, const ChunkPos&) {
    return false;
}

std::unique_ptr<StructureStart> StrongholdFeature::createStart(BiomeSource&, Random&, const ChunkPos&) {
    return nullptr;
}
