#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/levelgen/LargeFeature.h"
#include "world/level/levelgen/structure/StructureStart.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TileSource;

// A structure kind (village, stronghold, mineshaft, fortress): its visits
// decide, by the kind's own test, which chunks start a structure, build and
// cache each start whole, and place the starts chunk by chunk as chunks are
// post-processed.
//
// Threads: the terrain workers visit and post-process at once; the cache,
// the making of starts and their placement are guarded by `mutex`. The
// kinds' tests run outside it. getStructureAt takes no lock: callers hold the
// mutex around it.
class StructureFeature : public LargeFeature {
public:
    // How the kind's test uses the visit's generator. The visit's first draw
    // is thrown away before the start is made; where the test does not draw,
    // that draw waits until it passes, and a test that reseeds the generator
    // leaves nothing of the visit's to throw away. Without draws before the
    // test the visits are seeded lazily (drawsEveryVisit is off): a visit
    // whose test fails costs no seeding.
    enum class VisitUse {
        DrawsAfterDiscard, // the test draws on after the thrown-away draw
        Ignores,           // the test draws nothing
        Reseeds,           // the test seeds the generator itself before any draw
    };

    explicit StructureFeature(VisitUse use = VisitUse::DrawsAfterDiscard);
    ~StructureFeature() override;

    // Discards a draw, asks the kind's test and, when it passes, makes and
    // caches the chunk's start under the mutex unless one is cached (the
    // draw and the test in the order of visitUse).
    void addFeature(LevelChunk& chunk, BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;
    virtual std::string featureName() const = 0;
    // Whether chunk `pos` starts a structure, drawing from the visit's random.
    virtual bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) = 0;
    // The start of a chunk that passed the test; null makes none.
    virtual std::unique_ptr<StructureStart> createStart(BiomeSource& biomes, Random& random,
                                                        const ChunkPos& pos) = 0;
    // The valid cached start whose box holds (x, z) and one of whose pieces
    // holds the position.
    virtual StructureStart* getStructureAt(int32_t x, int32_t y, int32_t z);

    // Under the mutex: builds into chunk (chunkX, chunkZ) every valid cached
    // start whose box meets its column (reaching one tile past it on the
    // positive sides) and that has not built it yet; true when one did.
    bool postProcess(TileSource& source, Random& random, int32_t chunkX, int32_t chunkZ);
    // Under the mutex: the creatures of every piece meeting the column of the
    // chunk whose smallest block corner is (x, z).
    void postProcessMobsAt(TileSource& source, int32_t x, int32_t z, Random& random);

    std::mutex mutex;
    // Keyed by _chunkKey of the start's chunk; a fixed order, whatever the
    // order the starts were made in. Guarded by mutex.
    std::map<int64_t, std::unique_ptr<StructureStart>> cachedStructures;
    const VisitUse visitUse;

protected:
    static int64_t _chunkKey(int32_t x, int32_t z) {
        return static_cast<int64_t>(static_cast<uint32_t>(x)) | static_cast<int64_t>(z) << 32;
    }
};
