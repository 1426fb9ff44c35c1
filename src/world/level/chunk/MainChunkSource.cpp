/*
 * Answers chunk requests from a counted map and turns to the parent source on a miss. Lookup,
 * release and taking back all work on that same map.
 */
#include "world/level/chunk/MainChunkSource.h"

#include "world/level/chunk/LevelChunk.h"

#include <utility>

MainChunkSource::MainChunkSource(std::unique_ptr<ChunkSource> parent) : ChunkSource(std::move(parent)) {}

MainChunkSource::~MainChunkSource() {
    chunks.clear();
}

LevelChunk* MainChunkSource::getExistingChunk(const ChunkPos& pos) {
    return _findStored(chunks, pos);
}

LevelChunk* MainChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    if (LevelChunk* held = _acquireStored(chunks, pos)) {
        return held;
    }
    LevelChunk* made = ChunkSource::requestChunk(pos, mode);
    // The map takes ownership of the parent's raw pointer. A null is not cached, so the next
    // request asks the parent again.
    if (made != nullptr) {
        chunks.emplace(pos, ChunkRefCount(1, std::unique_ptr<LevelChunk>(made)));
    }
    return made;
}

bool MainChunkSource::releaseChunk(LevelChunk& chunk) {
    return _releaseStored(chunks, chunk);
}

void MainChunkSource::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    _takeBackStored(chunks, chunk);
}

ChunkRefCountMap& MainChunkSource::getStoredChunks() {
    return chunks;
}
