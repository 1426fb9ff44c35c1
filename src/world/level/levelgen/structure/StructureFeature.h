#pragma once

#include "world/level/levelgen/LargeFeature.h"
#include "world/level/levelgen/structure/StructureStart.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

class TileSource;

// A structure kind (village, stronghold, mineshaft, fortress): its visits
// decide, by the kind's own test, which chunks start a structure, cache the
// starts and build them into the chunks they meet.
//
// Stand-in until the structures exist: the visiting, the kinds' tests where
// they are known, the cache and the building over it; no kind makes a start
// yet, since no start has pieces.
//
// Threads: the terrain workers visit and post-process at once; the cache is
// guarded by `mutex`. getStructureAt takes no lock: callers on other threads
// hold the mutex around it.
class StructureFeature : public LargeFeature {
public:
    ~StructureFeature() override;

    // When the kind's test says chunk (x, z) starts a structure, caches its
    // start under the mutex.
    void addFeature(LevelChunk& chunk, BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;
    // Under the mutex: builds into chunk (chunkX, chunkZ) every cached start
    // whose box meets the chunk's columns (y 1 to 512) and that has not built
    // it yet; true when one did.
    bool postProcess(TileSource& source, Random& random, int32_t chunkX, int32_t chunkZ);
    // Under the mutex: the mobs of the pieces that meet the chunk (none yet).
    void postProcessMobsAt(TileSource& source, int32_t chunkX, int32_t chunkZ, Random& random);
    // The cached start whose box and one of whose pieces hold the position.
    StructureStart* getStructureAt(int32_t x, int32_t y, int32_t z);

    std::mutex mutex;
    // Keyed by the start's chunk; guarded by mutex.
    std::unordered_map<int64_t, std::unique_ptr<StructureStart>> cachedStructures;

protected:
    // The kind's test for a visited chunk, drawing from the visit's random;
    // it reads nothing shared.
    virtual bool isFeatureChunk(BiomeSource& biomes, Random& random, int32_t x, int32_t z) = 0;
    // The start of a chunk that passed the test; null while the kind builds
    // none.
    virtual std::unique_ptr<StructureStart> createStructureStart(Random& random, int32_t x, int32_t z);

    static int64_t _chunkKey(int32_t x, int32_t z) {
        return static_cast<int64_t>(static_cast<uint32_t>(x)) | static_cast<int64_t>(z) << 32;
    }
};
