#include "world/level/levelgen/structure/NetherBridgeFeature.h"

NetherBridgeFeature::NetherBridgeFeature()
    : bridgeEnemies{{10, 0xB2B, 2, 3}, {5, 0x10B24, 4, 4}, {10, 0x10B22, 4, 4}, {3, 0xB2A, 4, 4}} {
    // The stand-in's test draws nothing.
    drawsEveryVisit = false;
}

bool NetherBridgeFeature::isFeatureChunk(BiomeSource&, Random&, const ChunkPos&) {
    return false;
}

std::unique_ptr<StructureStart> NetherBridgeFeature::createStart(BiomeSource&, Random&, const ChunkPos&) {
    return nullptr;
}
