#pragma once

#include "support/TestLevel.h"
#include "world/level/GeneratorType.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A level of a seed with one dimension whose chunks come from its real
// generator (the type's, or the nether's for dimension 1) through a cache,
// loaded and decorated on the calling thread as the workers would.
class GeneratedWorld {
public:
    GeneratedWorld(uint32_t seed, GeneratorType type, int32_t dimensionId = 0);
    ~GeneratedWorld();

    // The chunk at pos, generated (state Generated, or PostProcessed for flat
    // worlds) when the cache did not hold it yet. Threads may load at once.
    LevelChunk& load(const ChunkPos& pos);
    // The chunk at pos decorated: its eight neighbours are loaded first. The
    // result of the post-process (false: its neighbourhood lock was taken).
    bool decorate(const ChunkPos& pos);
    // The chunk's terrain record (tiles, data, light, heights, columns).
    static std::string terrain(const LevelChunk& chunk);

    Level level;
    TestDimension dimension;
    std::unique_ptr<MainChunkSource> cache;

private:
    std::mutex heldLock;
    std::vector<LevelChunk*> held;
};
