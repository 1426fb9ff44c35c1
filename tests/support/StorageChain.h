#pragma once

#include "support/PumpUntil.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/storage/DBChunkStorage.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LegacyChunkStorage.h"
#include "world/level/storage/LevelData.h"

#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

class LevelChunk;

// A host dimension's chain over a world: the generator, the chunk storage
// the world storage makes for it (with the legacy importer for old storage
// versions), and the cache on top, which the caller holds chunks through.
// Main thread only; loading needs the process-wide worker pool.
class StorageChain {
public:
    StorageChain(DBStorage& storage, std::unique_ptr<ChunkSource> generator,
                 int32_t storageVersion = LevelData::kCurrentStorageVersion);
    ~StorageChain();

    // Asks the cache for the chunk (its reference stays held) and runs the
    // worker pool until the chunk reaches `state` and its load completed.
    LevelChunk& load(const ChunkPos& pos, ChunkState state = ChunkState::PostProcessed);
    // Every chunk of the square of chunks from..to (inclusive), x fastest.
    std::vector<LevelChunk*> loadArea(const ChunkPos& from, const ChunkPos& to,
                                      ChunkState state = ChunkState::PostProcessed);
    // Gives back one reference of each chunk, inside a discard batch.
    void release(const std::vector<LevelChunk*>& chunks);
    void release(LevelChunk& chunk) { release(std::vector<LevelChunk*>{&chunk}); }

    // Runs completions (and, with one worker, jobs) until done() holds;
    // fails the test at a deadline.
    template <typename Done>
    static void pumpUntil(Done done, const std::source_location& where = std::source_location::current()) {
        ::pumpUntil(done, where);
    }

    std::unique_ptr<MainChunkSource> cache;
    DBChunkStorage* database = nullptr;
    LegacyChunkStorage* legacy = nullptr; // null for a current world
};
