#pragma once

#include "world/level/chunk/ChunkSource.h"

#include <cstdint>

// The nether's terrain generator, the root of its chain.
//
// Stand-in until terrain generation exists: bedrock at y 0 and y 127,
// netherrack up to y 63 and from y 96 to the ceiling; decoration places
// nothing.
//
// Threads: requestChunk on the main thread; loadChunk and postProcess on the
// streaming workers.
class HellRandomLevelSource : public ChunkSource {
public:
    static constexpr int32_t kFloorHeight = 63;
    static constexpr int32_t kCeilingBottom = 96;

    HellRandomLevelSource(Level& level, Dimension& dimension, uint32_t seed);
    ~HellRandomLevelSource() override;

    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Fills the terrain and leaves the chunk Generated.
    void loadChunk(LevelChunk& chunk) override;
    // Decorates the view's centre under its neighbourhood lock; false when
    // the lock is taken.
    bool postProcess(ChunkViewSource& neighbourhood) override;

    const uint32_t seed;
};
