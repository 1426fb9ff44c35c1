/*
 * Fences a chunk chain into a fixed square of chunks. The constructor works out the square, makes
 * the border chunk and takes a reference to each chunk inside; lookups, requests and releases then
 * choose between the parent and the border chunk. The destructor gives the references back while
 * the parent still exists.
 */
#include "world/level/chunk/WorldLimitChunkSource.h"

#include "world/level/chunk/LevelChunk.h"

#include <utility>

namespace {

constexpr int32_t kLimitChunks = 16;
constexpr int32_t kChunksBeforeOrigin = 8;

} // namespace

WorldLimitChunkSource::WorldLimitChunkSource(std::unique_ptr<ChunkSource> parent, const TilePos& origin)
    : ChunkSource(std::move(parent)) {
    // The shift rounds down, so tile -1 lies in chunk -1, where a division by 16 would give 0.
    const int32_t cx = origin.x >> 4;
    const int32_t cz = origin.z >> 4;
    const int32_t x0 = cx - kChunksBeforeOrigin;
    const int32_t z0 = cz - kChunksBeforeOrigin;
    const int32_t x1 = x0 + kLimitChunks - 1;
    const int32_t z1 = z0 + kLimitChunks - 1;
    // Origin x 100 is chunk 6, so the square runs from chunk -2 to 13 and the corners are tiles
    // -32 and 208, the latter being the first tile of the last chunk.
    limitBounds = Bounds(TilePos(x0 * 16, 0, z0 * 16), TilePos(x1 * 16, 0, z1 * 16), 16, true);

    // Without a level or dimension borderChunk stays null, and positions outside the limit answer
    // null.
    if (level != nullptr && dimension != nullptr) {
        // Made at (0, 0) and then moved: the corners of ChunkPos::INVALID do
        // not fit in int32. They stay those of chunk (0, 0), which is also
        // what wrapping arithmetic would give.
        borderChunk = std::make_unique<LevelChunk>(*level, *dimension, ChunkPos(0, 0));
        borderChunk->position = ChunkPos::INVALID;
        borderChunk->tiles.fill(kBorderTile);
        borderChunk->tryChangeState(ChunkState::Unloaded, ChunkState::PostProcessed);
    }

    keptChunks.reserve(static_cast<size_t>(kLimitChunks * kLimitChunks));
    for (int32_t z = z0; z <= z1; ++z) {
        for (int32_t x = x0; x <= x1; ++x) {
            if (LevelChunk* chunk = ChunkSource::requestChunk(ChunkPos(x, z), LoadMode::Deferred)) {
                keptChunks.push_back(chunk);
            }
        }
    }
}

WorldLimitChunkSource::~WorldLimitChunkSource() {
    for (LevelChunk* chunk : keptChunks) {
        parent->releaseChunk(*chunk);
    }
    keptChunks.clear();
    borderChunk.reset();
}

bool WorldLimitChunkSource::isInside(const ChunkPos& pos) const {
    // The bounds are asked in cells, so chunk coordinates go in unscaled.
    return limitBounds.contains(TilePos(pos.x, 0, pos.z));
}

LevelChunk* WorldLimitChunkSource::getExistingChunk(const ChunkPos& pos) {
    return isInside(pos) ? parent->getExistingChunk(pos) : borderChunk.get();
}

LevelChunk* WorldLimitChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return isInside(pos) ? ChunkSource::requestChunk(pos, mode) : borderChunk.get();
}

bool WorldLimitChunkSource::releaseChunk(LevelChunk& chunk) {
    if (&chunk == borderChunk.get()) {
        return false;
    }
    return ChunkSource::releaseChunk(chunk);
}
