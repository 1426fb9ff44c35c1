/*
 * Holds chunks in two maps: receivedChunks owns those created before anyone requested them, and
 * liveChunks owns the requested ones with their reference counts. A first request moves a chunk
 * from the former to the latter.
 */
#include "world/level/chunk/NetworkChunkSource.h"

#include "world/level/chunk/LevelChunk.h"

#include <utility>

NetworkChunkSource::NetworkChunkSource(Level* level, Dimension* dimension) : ChunkSource(level, dimension) {}

NetworkChunkSource::~NetworkChunkSource() = default;

// Received chunks are not found here until a request makes them live.
LevelChunk* NetworkChunkSource::getExistingChunk(const ChunkPos& pos) {
    return _findStored(liveChunks, pos);
}

LevelChunk* NetworkChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    if (LevelChunk* held = _acquireStored(liveChunks, pos)) {
        return held;
    }
    std::unique_ptr<LevelChunk> chunk;
    if (const auto it = receivedChunks.find(pos); it != receivedChunks.end()) {
        // Ownership moves out before the erase, which would otherwise destroy the chunk.
        chunk = std::move(it->second);
        receivedChunks.erase(it);
    } else {
        chunk.reset(_newRootChunk(pos, mode));
    }
    if (chunk == nullptr) {
        return nullptr;
    }
    LevelChunk* live = chunk.get();
    liveChunks.emplace(pos, ChunkRefCount(1, std::move(chunk)));
    return live;
}

bool NetworkChunkSource::releaseChunk(LevelChunk& chunk) {
    return _releaseStored(liveChunks, chunk);
}

void NetworkChunkSource::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    _takeBackStored(liveChunks, chunk);
}

ChunkRefCountMap& NetworkChunkSource::getStoredChunks() {
    return liveChunks;
}

LevelChunk* NetworkChunkSource::getOrCreateStoredChunk(ChunkSource& chainTop, const ChunkPos& pos) {
    if (LevelChunk* existing = chainTop.getExistingChunk(pos)) {
        return existing;
    }
    // The limit applies to new positions; one already waiting can still be replaced when the map
    // is full.
    if (receivedChunks.size() >= kMaxReceivedChunks && !receivedChunks.contains(pos)) {
        return nullptr;
    }
    LevelChunk* made = _newRootChunk(pos, LoadMode::Deferred);
    if (made == nullptr) {
        return nullptr;
    }
    // A chunk already waiting at this position is destroyed, so pointers to it become invalid.
    receivedChunks[pos].reset(made);
    return made;
}
