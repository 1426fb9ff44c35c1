/*
 * Keeps a grid of chunks centred on a player. The first centerAt builds the grid through the
 * parent, later calls move it, and _onCellAdded tells the level of chunks that are ready when they
 * fill a cell. After stop() the grid stays empty, since centerAt returns at once.
 */
#include "world/level/chunk/PlayerChunkSource.h"

#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"

PlayerChunkSource::PlayerChunkSource(Player& player, ChunkSource& parent, int32_t radius)
    : ChunkViewSource(parent, LoadMode::Deferred), player(&player), radius(radius),
      lastCentre(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f) {}

PlayerChunkSource::~PlayerChunkSource() {
    _clearBetweenHints();
}

void PlayerChunkSource::_clearBetweenHints() {
    parent->hintDiscardBatchBegin();
    grid.clear();
    parent->hintDiscardBatchEnd();
}

void PlayerChunkSource::stop() {
    // Set before the clearing, so that a centerAt reached while chunks are given back cannot
    // rebuild the grid.
    stopped = true;
    _clearBetweenHints();
}

void PlayerChunkSource::_onCellAdded(LevelChunk* chunk) {
    // A chain without a root (an unknown generator) fills nothing.
    if (chunk != nullptr && level != nullptr && level->isChunkReadyForPlayers(*chunk)) {
        level->onChunkLoaded(*player, *chunk);
    }
}

void PlayerChunkSource::centerAt(const Vec3& position, float minDistance) {
    if (stopped) {
        return;
    }
    const Vec3 centre(position.x, 0.0f, position.z);
    if (minDistance > 0.0f) {
        const float dx = lastCentre.x - centre.x;
        const float dz = lastCentre.z - centre.z;
        // Before the first centring lastCentre.y is huge and its square overflows to infinity, so
        // no finite minDistance can hold back the first build; later it is 0 and adds nothing.
        if (dx * dx + lastCentre.y * lastCentre.y + dz * dz < minDistance * minDistance) {
            return;
        }
    }
    const TilePos t(centre);
    if (grid.cells.empty()) {
        grid = parent->createViewAreaAround(
            t, radius, loadMode, [this](LevelChunk*& cell) { _onCellAdded(cell); }, keepMargin);
    } else {
        grid.keepMargin = keepMargin;
        const TilePos extent(radius + keepMargin, 0, radius + keepMargin);
        parent->hintDiscardBatchBegin();
        grid.move(t - extent, t + extent);
        parent->hintDiscardBatchEnd();
    }
    // Changed only when the disc is built or moved, so short steps add up: with minDistance 16 and
    // steps of 5 tiles, the fourth step (20) moves it.
    lastCentre = centre;
}

void PlayerChunkSource::followAhead(const Vec3& position, float minDistance) {
    centerAt(lead.centreFor(position), minDistance);
}
