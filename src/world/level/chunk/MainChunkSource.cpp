#include "world/level/chunk/MainChunkSource.h"

#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"

#include <utility>

MainChunkSource::MainChunkSource(std::unique_ptr<ChunkSource> parent) : ChunkSource(std::move(parent)) {}

MainChunkSource::~MainChunkSource() {
    chunks.clear();
}

LevelChunk* MainChunkSource::getExistingChunk(const ChunkPos& pos) {
    const auto it = chunks.find(pos);
    return it != chunks.end() ? it->second.chunk.get() : nullptr;
}

LevelChunk* MainChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    if (const auto it = chunks.find(pos); it != chunks.end()) {
        ++it->second.refCount;
        return it->second.chunk.get();
    }
    LevelChunk* made = ChunkSource::requestChunk(pos, mode);
    if (made != nullptr) {
        chunks.emplace(pos, ChunkRefCount(1, std::unique_ptr<LevelChunk>(made)));
    }
    return made;
}

bool MainChunkSource::releaseChunk(LevelChunk& chunk) {
    const auto it = chunks.find(chunk.position);
    if (it == chunks.end() || it->second.chunk.get() != &chunk) {
        return false;
    }
    if (--it->second.refCount > 0) {
        return false;
    }
    if (level != nullptr) {
        level->onChunkDiscarded(chunk);
    }
    if (parent != nullptr) {
        parent->acquireDiscarded(it->second.chunk);
    }
    chunks.erase(it); // destroys the chunk unless the storage took it
    return true;
}

void MainChunkSource::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    if (chunk == nullptr) {
        return;
    }
    const auto it = chunks.find(chunk->position);
    if (it == chunks.end()) {
        const ChunkPos pos = chunk->position;
        chunks.emplace(pos, ChunkRefCount(1, std::move(chunk)));
        return;
    }
    if (it->second.chunk.get() == chunk.get()) {
        ++it->second.refCount;
        (void)chunk.release(); // the cache owns it already
    }
}

ChunkRefCountMap& MainChunkSource::getStoredChunks() {
    return chunks;
}
