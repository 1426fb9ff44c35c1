#pragma once

#include "world/level/ChunkPos.h"

class Dimension;
class LevelChunk;
class TileSource;

// Lays and melts the snow of one dimension's biomes as the weather goes.
//
// Stand-in until snow builds up: it holds its dimension and does nothing.
//
// Main (user-interface) thread only.
class SnowAccumulation {
public:
    explicit SnowAccumulation(Dimension& dimension) : dimension(&dimension) {}

    // Once per tick of the dimension.
    void tick() {}
    // Lays the snow of every column of the chunk through `source`.
    void coverChunk(LevelChunk& chunk, TileSource& source, const ChunkPos& pos) {
        (void)chunk;
        (void)source;
        (void)pos;
    }

    // Not owned.
    Dimension* dimension;
};
