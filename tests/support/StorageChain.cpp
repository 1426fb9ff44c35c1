/*
 * Puts a chunk cache over a storage's chunk source and turns its deferred loads into waits. A load
 * is requested first, then pumped until the chunk has reached the wanted state and its reference
 * count is down to one; release later passes such chunks back to the cache.
 */
#include "support/StorageChain.h"

#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/LevelData.h"

StorageChain::StorageChain(DBStorage& storage, std::unique_ptr<ChunkSource> generator,
                           int32_t storageVersion) {
    std::unique_ptr<ChunkSource> chunkStorage =
        storage.createChunkStorage(std::move(generator), storageVersion);
    // Both raw pointers are taken before the move below, since the cache owns the source
    // afterwards.
    legacy = dynamic_cast<LegacyChunkStorage*>(chunkStorage.get());
    database = legacy != nullptr ? legacy->database : dynamic_cast<DBChunkStorage*>(chunkStorage.get());
    cache = std::make_unique<MainChunkSource>(std::move(chunkStorage));
}

StorageChain::~StorageChain() = default;

LevelChunk& StorageChain::load(const ChunkPos& pos, ChunkState state) {
    LevelChunk* chunk = cache->getOrLoadChunk(pos, LoadMode::Deferred);
    // The load job's own reference goes with its completion.
    pumpUntil([&] { return chunk->getState() >= state && cache->getStoredChunks().at(pos).refCount == 1; });
    return *chunk;
}

std::vector<LevelChunk*> StorageChain::loadArea(const ChunkPos& from, const ChunkPos& to, ChunkState state) {
    std::vector<LevelChunk*> chunks;
    // Both corners are included, so (0,0) to (1,2) gives 6 chunks, x running fastest. All are
    // requested before the wait begins.
    for (int32_t z = from.z; z <= to.z; ++z) {
        for (int32_t x = from.x; x <= to.x; ++x) {
            chunks.push_back(cache->getOrLoadChunk(ChunkPos(x, z), LoadMode::Deferred));
        }
    }
    pumpUntil([&] {
        for (LevelChunk* chunk : chunks) {
            if (chunk->getState() < state || cache->getStoredChunks().at(chunk->position).refCount != 1) {
                return false;
            }
        }
        return true;
    });
    return chunks;
}

void StorageChain::release(const std::vector<LevelChunk*>& chunks) {
    cache->hintDiscardBatchBegin();
    for (LevelChunk* chunk : chunks) {
        cache->releaseChunk(*chunk);
    }
    cache->hintDiscardBatchEnd();
}
