/*
 * Answers chunk lookups from a grid of the parent's chunks, which the first move builds and later
 * moves shift.
 */
#include "world/level/chunk/ChunkViewSource.h"

ChunkViewSource::ChunkViewSource(ChunkSource& parent, LoadMode loadMode)
    : ChunkSource(parent), loadMode(loadMode) {}

ChunkViewSource::~ChunkViewSource() = default;

LevelChunk* ChunkViewSource::getExistingChunk(const ChunkPos& pos) {
    return grid.getCell(pos.x, pos.z);
}

void ChunkViewSource::move(const TilePos& min, const TilePos& max) {
    if (grid.isSet()) {
        grid.move(TilePos(min.x, 0, min.z), TilePos(max.x, 0, max.z));
    } else {
        // Also taken after the grid was cleared; the new grid brings the parent's callbacks with
        // it.
        grid = parent->createViewArea(min, max, loadMode, false);
    }
}
