#pragma once

#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/ChunkViewGrid.h"

// A chunk source that holds a rectangle of its parent's chunks in a grid
// and answers getExistingChunk from it, never from the parent; every other
// operation goes to the parent. Made over a parent it does not own, which
// must outlive it. The decoration of a chunk sees its 3 x 3 neighbourhood
// through one of these.
//
// Threads: made, moved and destroyed on the main thread; a decoration job
// reads the grid on a worker while the grid stays unchanged.
class ChunkViewSource : public ChunkSource {
public:
    ChunkViewSource(ChunkSource& parent, LoadMode loadMode);
    // Releases every cell (the grid's destructor).
    ~ChunkViewSource() override;

    // The cell of pos's column; no reference is taken.
    LevelChunk* getExistingChunk(const ChunkPos& pos) override;

    // Covers the tile box min..max (y ignored). The first move asks the
    // parent for every cell with getOrLoadChunk in loadMode; later moves keep
    // what stays covered.
    void move(const TilePos& min, const TilePos& max);

    LoadMode loadMode;
    ChunkViewGrid grid;
};
