/*
 * Keeps an array of chunk pointers over a box of cells, in which a non-null entry is a chunk the
 * release callback still has to get back. A move carries the entries that stay covered into a
 * scratch array laid out for the new box, gives back what is left in the old one, then swaps the
 * two and fills the gaps. Bounds, disc and cells must describe the same box whenever a cell is
 * indexed, which fixes the order of these steps.
 */
#include "world/level/chunk/ChunkViewGrid.h"

#include <utility>

namespace {

constexpr int32_t kCellSide = 16;

size_t _cellCount(const Bounds& bounds) {
    return bounds.volume > 0 ? static_cast<size_t>(bounds.volume) : 0;
}

} // namespace

Bounds ChunkViewGrid::_unsetBounds() {
    Bounds unset;
    unset.side = 0;
    return unset;
}

ChunkViewGrid::ChunkViewGrid() : bounds(_unsetBounds()) {}

ChunkViewGrid::ChunkViewGrid(const TilePos& min, const TilePos& max, CreateCallback createCallback,
                             CellCallback releaseCallback, bool circle, CellCallback addCallback,
                             CellCallback removeCallback, int32_t keepMargin)
    : createCallback(std::move(createCallback)), releaseCallback(std::move(releaseCallback)),
      addCallback(std::move(addCallback)), removeCallback(std::move(removeCallback)),
      bounds(min, max, kCellSide, false), circle(circle), keepMargin(keepMargin),
      disc(_discOf(min, max, bounds)) {
    cells.assign(_cellCount(bounds), nullptr);
    // The parameter of the same name has been moved from, so the member is the one to test.
    if (this->createCallback) {
        fill();
    }
}

ChunkViewGrid::~ChunkViewGrid() {
    clear();
}

ChunkViewGrid::ChunkViewGrid(ChunkViewGrid&& other) noexcept : bounds(_unsetBounds()) {
    *this = std::move(other);
}

ChunkViewGrid& ChunkViewGrid::operator=(ChunkViewGrid&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    // Whatever this grid still holds would otherwise never be given back.
    clear();
    // Exchanging instead of moving leaves the other grid with empty callbacks and no cells, so its
    // destructor cannot release the same chunks a second time.
    createCallback = std::exchange(other.createCallback, nullptr);
    releaseCallback = std::exchange(other.releaseCallback, nullptr);
    addCallback = std::exchange(other.addCallback, nullptr);
    removeCallback = std::exchange(other.removeCallback, nullptr);
    bounds = std::exchange(other.bounds, _unsetBounds());
    circle = std::exchange(other.circle, false);
    keepMargin = std::exchange(other.keepMargin, 0);
    disc = std::exchange(other.disc, Disc());
    cells = std::exchange(other.cells, {});
    scratchCells = std::exchange(other.scratchCells, {});
    return *this;
}

int32_t ChunkViewGrid::_index(const Bounds& in, int32_t x, int32_t y, int32_t z) {
    return (x - in.min.x) + (z - in.min.z) * in.dim.x + (y - in.min.y) * in.area;
}

ChunkViewGrid::Disc ChunkViewGrid::_discOf(const TilePos& min, const TilePos& max, const Bounds& cellsOf) {
    // From the tiles, not from the cells: see the class comment. The box's
    // middle is (min + max + 1) / 2 in tile space, a cell's 16 c + 8; taken
    // from the first cell, so that far-out positions keep their precision.
    const auto middle = [&](int32_t tileMin, int32_t tileMax, int32_t firstCell) {
        const double tiles = (static_cast<double>(tileMin) + static_cast<double>(tileMax) + 1.0) * 0.5;
        return static_cast<float>((tiles - 8.0) / kCellSide - firstCell);
    };
    Disc disc;
    disc.x = middle(min.x, max.x, cellsOf.min.x);
    disc.z = middle(min.z, max.z, cellsOf.min.z);
    // The width comes from x alone, so circle mode expects a square box. For tiles -8 to 24 on
    // both axes, first cell -1, the middle is (8.5 - 8) / 16 + 1 = 1.03 and the radius 32 / 32 +
    // 0.05 = 1.05: the centre cell and its four side neighbours pass, the corners do not.
    disc.radius = static_cast<float>(static_cast<double>(max.x) - min.x) / (2.0f * kCellSide) + 0.05f;
    return disc;
}

// In cells. A radius of 32 tiles with a keep margin of 16 gives a box 96 wide, a disc radius of
// 3.05 and a fill radius of 2.05.
float ChunkViewGrid::_fillRadius() const {
    return disc.radius - static_cast<float>(keepMargin) / static_cast<float>(kCellSide);
}

// The disc's middle counts from the first cell of its box, so `around` must have been computed for
// `in`. With a single layer dy is 0.
bool ChunkViewGrid::_insideDisc(const Bounds& in, const Disc& around, float r, int32_t x, int32_t y, int32_t z) {
    const float cy = (static_cast<float>(in.min.y) + static_cast<float>(in.max.y)) * 0.5f;
    const float dx = around.x - static_cast<float>(x - in.min.x);
    const float dy = cy - static_cast<float>(y);
    const float dz = around.z - static_cast<float>(z - in.min.z);
    return r * r > dx * dx + dy * dy + dz * dz;
}

void ChunkViewGrid::fill() {
    if (!createCallback || cells.empty()) {
        return;
    }
    const float fillRadius = _fillRadius();
    for (int32_t y = bounds.min.y; y <= bounds.max.y; ++y) {
        for (int32_t z = bounds.min.z; z <= bounds.max.z; ++z) {
            for (int32_t x = bounds.min.x; x <= bounds.max.x; ++x) {
                LevelChunk*& cell = cells[static_cast<size_t>(_index(bounds, x, y, z))];
                // A cell for which the create callback returned null is still empty, so the next
                // fill asks for it again.
                if (cell != nullptr || (circle && !_insideDisc(bounds, disc, fillRadius, x, y, z))) {
                    continue;
                }
                cell = createCallback(Pos{x, y, z});
                if (addCallback) {
                    addCallback(cell);
                }
            }
        }
    }
}

// Needs scratchCells already sized for newBounds, while bounds and cells still describe the old
// box.
void ChunkViewGrid::_keepInside(const Bounds& newBounds, const Disc& newDisc) {
    if (cells.empty()) {
        return;
    }
    for (int32_t y = bounds.min.y; y <= bounds.max.y; ++y) {
        for (int32_t z = bounds.min.z; z <= bounds.max.z; ++z) {
            for (int32_t x = bounds.min.x; x <= bounds.max.x; ++x) {
                LevelChunk*& cell = cells[static_cast<size_t>(_index(bounds, x, y, z))];
                if (cell == nullptr || !newBounds.contains(TilePos(x, y, z))) {
                    continue;
                }
                // The whole disc of the new box: the keep margin is kept.
                if (circle && !_insideDisc(newBounds, newDisc, newDisc.radius, x, y, z)) {
                    continue;
                }
                scratchCells[static_cast<size_t>(_index(newBounds, x, y, z))] = cell;
                // Emptied so that the old array ends up holding just the chunks that leave the
                // grid.
                cell = nullptr;
            }
        }
    }
}

void ChunkViewGrid::_notifyRemoved() {
    if (!removeCallback) {
        return;
    }
    for (LevelChunk*& cell : cells) {
        if (cell != nullptr) {
            removeCallback(cell);
        }
    }
}

// Does not reset the pointers itself, so callers must drop the array afterwards, or a second call
// would release the chunks twice.
void ChunkViewGrid::_releaseAll() {
    if (!releaseCallback) {
        return;
    }
    for (LevelChunk*& cell : cells) {
        if (cell != nullptr) {
            releaseCallback(cell);
        }
    }
}

void ChunkViewGrid::move(const TilePos& min, const TilePos& max) {
    const Bounds newBounds(min, max, bounds.side != 0 ? bounds.side : kCellSide, false);
    const Disc newDisc = _discOf(min, max, newBounds);
    scratchCells.assign(_cellCount(newBounds), nullptr);
    _keepInside(newBounds, newDisc);
    // Remove callbacks run first, while the grid still holds its references. Without a release
    // callback, removals are not reported either.
    if (releaseCallback) {
        _notifyRemoved();
        _releaseAll();
    }
    bounds = newBounds;
    disc = newDisc;
    std::swap(cells, scratchCells);
    scratchCells.clear();
    if (createCallback) {
        fill();
    }
}

// Callbacks, mode and margin survive, so a later move can fill the grid anew. A second clear finds
// no cells and releases nothing.
void ChunkViewGrid::clear() {
    _releaseAll();
    cells.clear();
    scratchCells.clear();
    bounds = _unsetBounds();
}

LevelChunk* ChunkViewGrid::getCell(int32_t x, int32_t z) const {
    if (cells.empty() || bounds.area <= 0) {
        return nullptr;
    }
    if (x < bounds.min.x || x > bounds.max.x || z < bounds.min.z || z > bounds.max.z || bounds.min.y > 0 ||
        bounds.max.y < 0) {
        return nullptr;
    }
    // May still be null, as in circle mode the box has cells that the disc leaves unfilled.
    return cells[static_cast<size_t>(_index(bounds, x, 0, z))];
}
