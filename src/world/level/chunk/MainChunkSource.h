#pragma once

#include "world/level/chunk/ChunkSource.h"

#include <memory>

// The chunk cache of a host's chain: every chunk that someone above holds,
// with the number of requests that hold it. It owns those chunks. A chunk
// whose last reference goes is told to the level and handed to the storage
// beneath, which may keep it (to save it) or leave it to be destroyed. The
// cache never loads: getOrLoadChunk does.
//
// Threads: main thread only; the map has no lock.
class MainChunkSource : public ChunkSource {
public:
    explicit MainChunkSource(std::unique_ptr<ChunkSource> parent);
    // Destroys every chunk still cached, without handing it to the storage,
    // then the chain beneath.
    ~MainChunkSource() override;

    LevelChunk* getExistingChunk(const ChunkPos& pos) override;
    // A cached chunk gains a reference; otherwise the parent's chunk, if
    // any, is cached with one.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // False for a chunk the cache does not hold.
    bool releaseChunk(LevelChunk& chunk) override;
    // An uncached chunk is cached with one reference; the cached chunk itself
    // gains a reference and the handle lets go of it. A different chunk at a
    // cached position stays with the caller.
    void acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) override;
    ChunkRefCountMap& getStoredChunks() override;

    ChunkRefCountMap chunks;
};
