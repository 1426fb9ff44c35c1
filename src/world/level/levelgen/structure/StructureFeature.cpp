/*
 * Decides which chunks start a structure and later places the cached starts chunk by chunk.
 * addFeature fills the cache, and both post-processing methods and the lookup walk it in key
 * order, so the shared generator is drawn from in the same order whenever the cache holds the same
 * starts.
 */
#include "world/level/levelgen/structure/StructureFeature.h"

#include "util/Random.h"

#include <algorithm>

StructureFeature::StructureFeature(VisitUse use) : visitUse(use) {
    drawsEveryVisit = use == VisitUse::DrawsAfterDiscard;
}

StructureFeature::~StructureFeature() = default;

void StructureFeature::addFeature(LevelChunk&, BiomeSource& biomes, Random& random, int32_t x, int32_t z) {
    if (visitUse == VisitUse::DrawsAfterDiscard) {
        random._genRandInt32();
    }
    const ChunkPos pos(x, z);
    if (!isFeatureChunk(biomes, random, pos)) {
        return;
    }
    if (visitUse == VisitUse::Ignores) {
        random._genRandInt32();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    const int64_t key = _chunkKey(x, z);
    // A cached start is never replaced, so a repeated visit keeps its pieces and its list of
    // processed chunks.
    if (cachedStructures.contains(key)) {
        return;
    }
    // A null start isn't cached, so a later visit whose test passes tries again.
    if (std::unique_ptr<StructureStart> start = createStart(biomes, random, pos)) {
        cachedStructures[key] = std::move(start);
    }
}

bool StructureFeature::postProcess(TileSource& source, Random& random, int32_t chunkX, int32_t chunkZ) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Unsigned arithmetic wraps instead of overflowing: chunk -1 gives -16.
    const int32_t x0 = static_cast<int32_t>(static_cast<uint32_t>(chunkX) * 16u);
    const int32_t z0 = static_cast<int32_t>(static_cast<uint32_t>(chunkZ) * 16u);
    const BoundingBox chunkBox{x0, 1, z0, x0 + 15, 512, z0 + 15};
    const int32_t key = StructureStart::chunkKey(chunkX, chunkZ);
    bool any = false;
    for (auto& [startKey, start] : cachedStructures) {
        const BoundingBox& box = start->boundingBox;
        if (!start->isValid() || box.x1 < x0 || box.x0 > x0 + 16 || box.z1 < z0 || box.z0 > z0 + 16) {
            continue;
        }
        // Each start keeps its own list, so one cached after this chunk was processed can still be
        // built here by a later call.
        std::vector<int32_t>& done = start->processedChunks;
        if (std::find(done.begin(), done.end(), key) != done.end()) {
            continue;
        }
        start->postProcess(source, random, chunkBox);
        done.push_back(key);
        any = true;
    }
    return any;
}

void StructureFeature::postProcessMobsAt(TileSource& source, int32_t x, int32_t z, Random& random) {
    const std::lock_guard<std::mutex> lock(mutex);
    const BoundingBox area{x, 1, z, x + 16, 512, z + 16};
    for (auto& [key, start] : cachedStructures) {
        if (!start->isValid() || !start->boundingBox.intersects(area)) {
            continue;
        }
        // The start's box only rules out distant structures; each piece is then tested by itself.
        for (const auto& piece : start->pieces) {
            if (piece->boundingBox.intersects(area)) {
                piece->postProcessMobsAt(source, random, area);
            }
        }
    }
}

StructureStart* StructureFeature::getStructureAt(int32_t x, int32_t y, int32_t z) {
    for (auto& [key, start] : cachedStructures) {
        const BoundingBox& box = start->boundingBox;
        // Height isn't compared with the start's box but left to isInsidePiece. The result still
        // belongs to the cache.
        if (start->isValid() && x >= box.x0 && x <= box.x1 && z >= box.z0 && z <= box.z1 &&
            start->isInsidePiece(x, y, z)) {
            return start.get();
        }
    }
    return nullptr;
}
