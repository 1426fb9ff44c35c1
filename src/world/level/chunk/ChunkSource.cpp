/*
 * Gives chunk sources their default behaviour: most calls go on to the parent, and the last source
 * in the chain answers with a neutral result such as null, false or an empty list. The
 * protected-style helpers at the end work on a reference-counted map handed in by the caller.
 * _acquireStored adds a reference, _releaseStored drops one and discards the chunk at zero, and
 * _takeBackStored puts a chunk back. They take no lock themselves.
 */
#include "world/level/chunk/ChunkSource.h"

#include "world/level/Level.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/chunk/LevelChunk.h"

#include <utility>

ChunkRefCount::ChunkRefCount() = default;

ChunkRefCount::ChunkRefCount(int32_t refCount, std::unique_ptr<LevelChunk> chunk)
    : refCount(refCount), chunk(std::move(chunk)) {}

ChunkRefCount::ChunkRefCount(ChunkRefCount&&) noexcept = default;

ChunkRefCount& ChunkRefCount::operator=(ChunkRefCount&&) noexcept = default;

ChunkRefCount::~ChunkRefCount() = default;

ChunkSource::ChunkSource(Level* level, Dimension* dimension, int32_t chunkSide)
    : chunkSide(chunkSide), level(level), dimension(dimension) {}

// The parameter hides the member of the same name and must not be null. Its pointer has to be read
// before std::move empties it, so `parent` must be initialised before `ownedParent`.
ChunkSource::ChunkSource(std::unique_ptr<ChunkSource> parent)
    : chunkSide(parent->chunkSide), level(parent->level), dimension(parent->dimension), parent(parent.get()),
      ownedParent(std::move(parent)) {}

ChunkSource::ChunkSource(ChunkSource& parent)
    : chunkSide(parent.chunkSide), level(parent.level), dimension(parent.dimension), parent(&parent) {}

ChunkSource::~ChunkSource() = default;

LevelChunk* ChunkSource::getExistingChunk(const ChunkPos&) {
    return nullptr;
}

LevelChunk* ChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return parent != nullptr ? parent->requestChunk(pos, mode) : nullptr;
}

bool ChunkSource::releaseChunk(LevelChunk& chunk) {
    return parent != nullptr && parent->releaseChunk(chunk);
}

bool ChunkSource::postProcess(ChunkViewSource&) {
    return true;
}

void ChunkSource::startLoadAfterWrites(const ChunkPos& pos, std::function<void()> start) {
    if (parent != nullptr) {
        parent->startLoadAfterWrites(pos, std::move(start));
    } else {
        // No source is left that could have writes pending, so the load starts at once on the
        // calling thread.
        start();
    }
}

void ChunkSource::loadChunk(LevelChunk& chunk) {
    if (parent != nullptr) {
        parent->loadChunk(chunk);
    }
}

void ChunkSource::postProcessMobsAt(TileSource& region, int32_t x, int32_t z, Random& random) {
    if (parent != nullptr) {
        parent->postProcessMobsAt(region, x, z, random);
    }
}

const std::vector<MobSpawnerData>& ChunkSource::getMobsAt(TileSource& region, MobCategory category,
                                                          const TilePos& pos) {
    if (parent != nullptr) {
        return parent->getMobsAt(region, category, pos);
    }
    static const std::vector<MobSpawnerData> kNoMobs;
    return kNoMobs;
}

bool ChunkSource::saveLiveChunk(LevelChunk& chunk) {
    return parent != nullptr && parent->saveLiveChunk(chunk);
}

void ChunkSource::hintDiscardBatchBegin() {
    if (parent != nullptr) {
        parent->hintDiscardBatchBegin();
    }
}

void ChunkSource::hintDiscardBatchEnd() {
    if (parent != nullptr) {
        parent->hintDiscardBatchEnd();
    }
}

void ChunkSource::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    if (parent != nullptr) {
        parent->acquireDiscarded(chunk);
    }
}

ChunkRefCountMap& ChunkSource::getStoredChunks() {
    if (parent != nullptr) {
        return parent->getStoredChunks();
    }
    // Stays empty: nothing is ever stored into it.
    static thread_local ChunkRefCountMap noChunks;
    return noChunks;
}

void ChunkSource::compact() {
    if (parent != nullptr) {
        parent->compact();
    }
}

void ChunkSource::waitDiscardFinished() {
    if (parent != nullptr) {
        parent->waitDiscardFinished();
    }
}

LevelChunk* ChunkSource::_findStored(ChunkRefCountMap& stored, const ChunkPos& pos) {
    const auto it = stored.find(pos);
    return it != stored.end() ? it->second.chunk.get() : nullptr;
}

LevelChunk* ChunkSource::_acquireStored(ChunkRefCountMap& stored, const ChunkPos& pos) {
    const auto it = stored.find(pos);
    if (it == stored.end()) {
        return nullptr;
    }
    // Each successful call needs a matching _releaseStored; _findStored leaves the count alone.
    ++it->second.refCount;
    return it->second.chunk.get();
}

bool ChunkSource::_releaseStored(ChunkRefCountMap& stored, LevelChunk& chunk) {
    const auto it = stored.find(chunk.position);
    // A different chunk at the same position does not count: only the stored object itself gives
    // up a reference.
    if (it == stored.end() || it->second.chunk.get() != &chunk) {
        return false;
    }
    // With a count of 2 the first release leaves 1 and returns false; the second reaches 0 and
    // goes on to discard.
    if (--it->second.refCount > 0) {
        return false;
    }
    // The level's sources must forget the chunk before it goes.
    if (level != nullptr) {
        level->onChunkDiscarded(chunk);
    }
    if (parent != nullptr) {
        // Passed by reference, so the parent can move the chunk out and leave the map entry empty.
        parent->acquireDiscarded(it->second.chunk);
    }
    stored.erase(it); // destroys the chunk unless the parent took it
    return true;
}

void ChunkSource::_takeBackStored(ChunkRefCountMap& stored, std::unique_ptr<LevelChunk>& chunk) {
    if (chunk == nullptr) {
        return;
    }
    const auto it = stored.find(chunk->position);
    if (it == stored.end()) {
        // Copied first: in a single emplace call the move could happen before chunk->position is
        // read, through a pointer that is then null.
        const ChunkPos pos = chunk->position;
        stored.emplace(pos, ChunkRefCount(1, std::move(chunk)));
        return;
    }
    // Both pointers own the same object here, so the caller's is released without deleting;
    // otherwise the chunk would be destroyed twice. If another chunk is stored at the position,
    // the caller keeps its own.
    if (it->second.chunk.get() == chunk.get()) {
        ++it->second.refCount;
        (void)chunk.release(); // stored already
    }
}
