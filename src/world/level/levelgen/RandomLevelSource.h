#pragma once

#include "world/level/chunk/ChunkSource.h"

#include <cstdint>

// The overworld's terrain generator, the root of its chain.
//
// Stand-in until terrain generation exists: every column is bedrock at
// y 0, stone up to y 59, three layers of dirt and grass on top (y 63), in
// the Plains biome; decoration places nothing.
//
// Threads: requestChunk on the main thread; loadChunk and postProcess on the
// streaming workers.
class RandomLevelSource : public ChunkSource {
public:
    static constexpr int32_t kSurfaceHeight = 63;

    RandomLevelSource(Level& level, Dimension& dimension, uint32_t seed, bool limited);
    ~RandomLevelSource() override;

    // Null for LoadMode::None, else a new Unloaded chunk.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Fills the terrain and leaves the chunk Generated.
    void loadChunk(LevelChunk& chunk) override;
    // Decorates the view's centre under its neighbourhood lock; false when
    // the lock is taken.
    bool postProcess(ChunkViewSource& neighbourhood) override;

    const uint32_t seed;
    // The world is limited to 16 x 16 chunks.
    const bool limited;
};
