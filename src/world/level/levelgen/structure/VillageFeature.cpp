#include "world/level/levelgen/structure/VillageFeature.h"

bool VillageFeature::isFeatureChunk(BiomeSource&, Random&, const ChunkPos&) {
    return false;
}

std::unique_ptr<StructureStart> VillageFeature::createStart(BiomeSource&, Random&, const ChunkPos&) {
    return nullptr;
}
