/*
 * Hands out chunks made by the test from a position map that owns them.
 */
#include "support/TestChunkSource.h"

LevelChunk& TestChunkSource::addChunk(const ChunkPos& pos, ChunkState state) {
    auto chunk = std::make_unique<LevelChunk>(*level, *dimension, pos);
    chunk->state.store(state);
    LevelChunk& made = *chunk;
    // Replacing a position destroys its old chunk, ending earlier pointers to it.
    chunks[pos] = std::move(chunk);
    return made;
}

LevelChunk* TestChunkSource::getExistingChunk(const ChunkPos& pos) {
    const auto found = chunks.find(pos);
    return found != chunks.end() ? found->second.get() : nullptr;
}
