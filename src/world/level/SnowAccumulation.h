#pragma once

#include "world/level/ChunkPos.h"

class Dimension;
class LevelChunk;
class Random;
class TileSource;

// Lays and melts the snow of the biomes as the weather of one dimension goes:
// each tick moves every biome's snow accumulation and foliage snow with the
// rain, and chunks whose snow levels fall behind are covered again. The
// biome values are process-wide, so every dimension's tick moves them.
//
// tick runs on the main (user-interface) thread; coverChunk wherever its
// chunk is decorated or its biome states are updated, reading the biome
// values without a lock.
class SnowAccumulation {
public:
    explicit SnowAccumulation(Dimension& dimension) : dimension(&dimension) {}

    // Once per tick of the dimension, after its weather's.
    void tick();
    // Lays the snow due in every column of the chunk (world position `pos`)
    // through `source`, leaving the chunk's terrain age as it was. The extra
    // layer's draws come from the level's generator (its thread only) or
    // from `random`.
    void coverChunk(LevelChunk& chunk, TileSource& source, const ChunkPos& pos);
    void coverChunk(LevelChunk& chunk, TileSource& source, const ChunkPos& pos, Random& random);

    // Not owned.
    Dimension* dimension;
};
