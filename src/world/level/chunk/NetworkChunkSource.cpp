#include "world/level/chunk/NetworkChunkSource.h"

#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"

#include <utility>

NetworkChunkSource::NetworkChunkSource(Level* level, Dimension* dimension) : ChunkSource(level, dimension) {}

NetworkChunkSource::~NetworkChunkSource() = default;

LevelChunk* NetworkChunkSource::getExistingChunk(const ChunkPos& pos) {
    const auto it = liveChunks.find(pos);
    return it != liveChunks.end() ? it->second.chunk.get() : nullptr;
}

LevelChunk* NetworkChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    if (const auto it = liveChunks.find(pos); it != liveChunks.end()) {
        ++it->second.refCount;
        return it->second.chunk.get();
    }
    std::unique_ptr<LevelChunk> chunk;
    if (const auto it = receivedChunks.find(pos); it != receivedChunks.end()) {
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
    const auto it = liveChunks.find(chunk.position);
    if (it == liveChunks.end() || it->second.chunk.get() != &chunk) {
        return false;
    }
    if (--it->second.refCount > 0) {
        return false;
    }
    // The level's sources must forget the chunk before it goes.
    if (level != nullptr) {
        level->onChunkDiscarded(chunk);
    }
    if (parent != nullptr) {
        parent->acquireDiscarded(it->second.chunk);
    }
    liveChunks.erase(it);
    return true;
}

void NetworkChunkSource::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    if (chunk == nullptr) {
        return;
    }
    const auto it = liveChunks.find(chunk->position);
    if (it == liveChunks.end()) {
        const ChunkPos pos = chunk->position;
        liveChunks.emplace(pos, ChunkRefCount(1, std::move(chunk)));
        return;
    }
    if (it->second.chunk.get() == chunk.get()) {
        ++it->second.refCount;
        (void)chunk.release(); // already the live one
    }
}

ChunkRefCountMap& NetworkChunkSource::getStoredChunks() {
    return liveChunks;
}

LevelChunk* NetworkChunkSource::getOrCreateStoredChunk(ChunkSource& chainTop, const ChunkPos& pos) {
    if (LevelChunk* existing = chainTop.getExistingChunk(pos)) {
        return existing;
    }
    LevelChunk* made = _newRootChunk(pos, LoadMode::Deferred);
    if (made == nullptr) {
        return nullptr;
    }
    receivedChunks[pos].reset(made);
    return made;
}
