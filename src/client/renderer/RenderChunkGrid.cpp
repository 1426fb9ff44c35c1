/*
 * Maps block positions to cells of a box that follows the camera and carries chunk handles over
 * when that box moves. Lookups turn a position into cell coordinates, check them against the
 * bounds and index one flat array. A move fills a second array from the first and swaps the two,
 * so bounds and cells must change together.
 */
#include "client/renderer/RenderChunkGrid.h"

#include <algorithm>
#include <utility>

namespace {

// The shift rounds down, so x -1 falls in cell -1, where a division by 16 would give 0.
TilePos _cellOf(const TilePos& pos) {
    return TilePos(pos.x >> 4, std::clamp(pos.y, 0, 127) / 16, pos.z >> 4);
}

bool _within(const Bounds& in, int32_t x, int32_t y, int32_t z) {
    return x >= in.min.x && x <= in.max.x && y >= in.min.y && y <= in.max.y && z >= in.min.z && z <= in.max.z;
}

} // namespace

// The bounds are declared before the cells, so their volume is ready when the array is sized.
RenderChunkGrid::RenderChunkGrid(const TilePos& centre, int32_t radius)
    : bounds(TilePos(centre.x - radius, centre.y - radius, centre.z - radius),
             TilePos(centre.x + radius, centre.y + radius, centre.z + radius), 16, false),
      cells(static_cast<size_t>(std::max(bounds.volume, 0))) {}

void RenderChunkGrid::clear() {
    cells.clear();
    spare.clear();
    bounds = Bounds();
}

// A row of 9 cells gives radius 4.05: a cell 4 away on one axis stays (16 < 16.4), one also 1 off
// sideways goes (17).
bool RenderChunkGrid::_inSphere(const Bounds& in, int32_t cellX, int32_t cellY, int32_t cellZ) {
    const float radius = static_cast<float>(in.dim.x) / 2.0f - 0.45f;
    const float dx = static_cast<float>(cellX) - static_cast<float>(in.min.x + in.max.x) / 2.0f;
    const float dy = static_cast<float>(cellY) - static_cast<float>(in.min.y + in.max.y) / 2.0f;
    const float dz = static_cast<float>(cellZ) - static_cast<float>(in.min.z + in.max.z) / 2.0f;
    return radius * radius > dx * dx + dy * dy + dz * dz;
}

void RenderChunkGrid::move(const TilePos& min, const TilePos& max) {
    const Bounds next(min, max, 16, false);
    spare.clear();
    spare.resize(static_cast<size_t>(std::max(next.volume, 0)));
    if (!cells.empty()) {
        for (int32_t y = bounds.min.y; y <= bounds.max.y; ++y) {
            for (int32_t z = bounds.min.z; z <= bounds.max.z; ++z) {
                for (int32_t x = bounds.min.x; x <= bounds.max.x; ++x) {
                    RenderChunkHandle& cell = cells[static_cast<size_t>(_index(bounds, x, y, z))];
                    if (cell && _within(next, x, y, z) && (!sphere || _inSphere(next, x, y, z))) {
                        spare[static_cast<size_t>(_index(next, x, y, z))] = std::move(cell);
                    }
                }
            }
        }
    }
    // The loop above indexes with the old bounds, so they change after it.
    bounds = next;
    std::swap(cells, spare);
    // Handles that were not moved across are released here.
    spare.clear();
}

bool RenderChunkGrid::contains(const TilePos& pos) const {
    return !cells.empty() && _within(bounds, pos.x >> 4, pos.y >> 4, pos.z >> 4);
}

bool RenderChunkGrid::isInSphere(const TilePos& pos) const {
    const TilePos cell = _cellOf(pos);
    return _inSphere(bounds, cell.x, cell.y, cell.z);
}

// The pointer goes stale once move or clear changes the array.
RenderChunkHandle* RenderChunkGrid::getCellAt(int32_t cellX, int32_t cellY, int32_t cellZ) {
    if (cells.empty() || !_within(bounds, cellX, cellY, cellZ)) {
        return nullptr;
    }
    return &cells[static_cast<size_t>(_index(bounds, cellX, cellY, cellZ))];
}

RenderChunkHandle* RenderChunkGrid::getCell(const TilePos& pos) {
    const TilePos cell = _cellOf(pos);
    return getCellAt(cell.x, cell.y, cell.z);
}
