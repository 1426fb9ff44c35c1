#include "world/level/levelgen/structure/StructureFeature.h"

#include <cstdint>

StructureFeature::~StructureFeature() = default;

void StructureFeature::addFeature(LevelChunk&, BiomeSource& biomes, Random& random, int32_t x, int32_t z) {
    // The test reads only the visit's own generator; the lock is needed once
    // it passes.
    if (!isFeatureChunk(biomes, random, x, z)) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    const int64_t key = _chunkKey(x, z);
    if (cachedStructures.contains(key)) {
        return;
    }
    if (std::unique_ptr<StructureStart> start = createStructureStart(random, x, z)) {
        cachedStructures.emplace(key, std::move(start));
    }
}

std::unique_ptr<StructureStart> StructureFeature::createStructureStart(Random&, int32_t, int32_t) {
    return nullptr;
}

bool StructureFeature::postProcess(TileSource& source, Random& random, int32_t chunkX, int32_t chunkZ) {
    const std::lock_guard<std::mutex> lock(mutex);
    const int32_t x0 = static_cast<int32_t>(static_cast<uint32_t>(chunkX) * 16u);
    const int32_t z0 = static_cast<int32_t>(static_cast<uint32_t>(chunkZ) * 16u);
    const BoundingBox box{x0, 1, z0, x0 + 15, 512, z0 + 15};
    const int64_t built = static_cast<int64_t>(chunkZ) ^ static_cast<int64_t>(chunkX) * 522133279;
    bool any = false;
    for (auto& [key, start] : cachedStructures) {
        if (!start->isValid() || !start->boundingBox.intersects(box) || start->builtChunks.contains(built)) {
            continue;
        }
        if (start->postProcess(source, random, box)) {
            any = true;
        }
        start->builtChunks.insert(built);
    }
    return any;
}

void StructureFeature::postProcessMobsAt(TileSource&, int32_t, int32_t, Random&) {
    const std::lock_guard<std::mutex> lock(mutex);
}

StructureStart* StructureFeature::getStructureAt(int32_t x, int32_t y, int32_t z) {
    for (auto& [key, start] : cachedStructures) {
        if (start->isValid() && start->boundingBox.isInside(x, y, z) && start->isInsidePiece(x, y, z)) {
            return start.get();
        }
    }
    return nullptr;
}
