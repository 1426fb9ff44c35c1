#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "world/level/chunk/ChunkSource.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

// The root source of a client level: it holds the chunks the host sends and
// hands them to views as a host's cache would. Chunk data that arrives
// before anyone asked waits in receivedChunks; the first request moves it to
// liveChunks, the last release destroys it. A chunk requested before its
// data arrives is made at once, Unloaded, and filled when the data comes.
//
// Threads: main thread only.
class NetworkChunkSource : public ChunkSource, public AppPlatformListener {
public:
    // A host pushes the chunks of its player's view; more than this many
    // received and never requested are refused.
    static constexpr size_t kMaxReceivedChunks = 1024;

    NetworkChunkSource(Level* level, Dimension* dimension);
    ~NetworkChunkSource() override;

    LevelChunk* getExistingChunk(const ChunkPos& pos) override;
    // A live chunk gains a reference; else the received chunk for pos becomes
    // live, or with LoadMode::Deferred a new Unloaded one; with
    // LoadMode::None and nothing received, null.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // False for a chunk that is not live. The last release tells the level
    // and destroys the chunk.
    bool releaseChunk(LevelChunk& chunk) override;
    void acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) override;
    ChunkRefCountMap& getStoredChunks() override;

    // The chunk that data arriving for pos is read into: what `chainTop`
    // (the top of this source's chain, so a limit above answers first)
    // already has there, else a new chunk kept in receivedChunks in place of
    // any earlier one. Null when no chunk can be made (no level) or
    // kMaxReceivedChunks wait already.
    LevelChunk* getOrCreateStoredChunk(ChunkSource& chainTop, const ChunkPos& pos);
    // The same with this source as the top.
    LevelChunk* getOrCreateStoredChunk(const ChunkPos& pos) { return getOrCreateStoredChunk(*this, pos); }

    // Received chunks nobody has requested yet.
    std::unordered_map<ChunkPos, std::unique_ptr<LevelChunk>> receivedChunks;
    // The requested chunks.
    ChunkRefCountMap liveChunks;
};
