/*
 * Hands out root chunks that need no work beyond one pass: loadChunk clears the tiles, marks the
 * records clean and moves the chunk straight to PostProcessed.
 */
#include "world/level/chunk/EmptyChunkSource.h"

#include "world/level/chunk/LevelChunk.h"

EmptyChunkSource::EmptyChunkSource(Level* level, Dimension* dimension) : ChunkSource(level, dimension) {}

EmptyChunkSource::~EmptyChunkSource() = default;

LevelChunk* EmptyChunkSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void EmptyChunkSource::loadChunk(LevelChunk& chunk) {
    chunk.tiles.fill(0);
    chunk.firstTickPhase = 2;
    chunk.biomeStatesAge = LevelChunk::kAgeClean;
    chunk.terrainAge = LevelChunk::kAgeClean;
    chunk.tileEntitiesAge = LevelChunk::kAgeClean;
    chunk.extraDataAge = LevelChunk::kAgeClean;
    chunk.entitiesAge = LevelChunk::kAgeClean;
    chunk.tickQueueAge = LevelChunk::kAgeClean;
    // Last, because the exchange releases the writes above to a thread that reads PostProcessed
    // through getState. A chunk not in Loading keeps its state.
    chunk.tryChangeState(ChunkState::Loading, ChunkState::PostProcessed);
}
