#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <memory>
#include <unordered_map>

// A root chunk source that serves chunks made beforehand and nothing else:
// no loading, no reference counts.
class TestChunkSource : public ChunkSource {
public:
    TestChunkSource(Level& level, Dimension& dimension) : ChunkSource(&level, &dimension) {}

    // Makes (or replaces) the chunk at pos in the given state.
    LevelChunk& addChunk(const ChunkPos& pos, ChunkState state);
    // Destroys the chunk at pos; sources must forget it first.
    void removeChunk(const ChunkPos& pos) { chunks.erase(pos); }

    LevelChunk* getExistingChunk(const ChunkPos& pos) override;

    std::unordered_map<ChunkPos, std::unique_ptr<LevelChunk>> chunks;
};
