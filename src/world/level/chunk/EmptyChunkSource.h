#pragma once

#include "world/level/chunk/ChunkSource.h"

#include <cstdint>

// A root source of empty chunks: all air, finished at once. It stands in for
// the generator beneath a chunk storage when worlds are converted without
// terrain generation.
//
// Threads: requestChunk on the main thread; loadChunk on the worker that
// loads the chunk.
class EmptyChunkSource : public ChunkSource {
public:
    EmptyChunkSource(Level* level, Dimension* dimension);
    ~EmptyChunkSource() override;

    // Null for LoadMode::None; otherwise a new Unloaded chunk.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // All air, first tick done, every record clean, and PostProcessed.
    void loadChunk(LevelChunk& chunk) override;
};
