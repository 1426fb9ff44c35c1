#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/Bounds.h"

#include <cstdint>
#include <functional>
#include <vector>

class LevelChunk;

// The coordinates of one grid cell: chunk x, layer, chunk z.
struct Pos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// A box of chunk cells held for as long as it covers them. Cells are filled
// through the create callback, given back through the release callback, and
// reported through the add and remove callbacks; any of the four may be
// empty. In circle mode only the cells of the disc inscribed in the box are
// filled and kept. Moving keeps the cells that stay covered, releases the
// ones that leave and fills the new ones.
//
// The disc is the one inscribed in the tile box, measured in tiles: cells
// whose middle lies within half the box's width (and a twentieth of a cell)
// of the box's middle. A box of a given width so keeps one disc wherever it
// lies against the chunk borders, and the disc follows the box tile by tile
// (as the box's cell count and cell middle would not: a box 264 tiles wide
// covers 17 cells or 18, and its cell middle jumps by half a cell). With a
// keep margin, fill fills the disc shrunk by the margin and a move keeps a
// cell while it lies in the whole disc: a cell leaves the grid only once it
// lies more than the margin outside the disc it was filled in, and a box
// going back and forth by less than the margin releases nothing.
//
// Cells are indexed x fastest, then z, then y. A grid is unset (no cells,
// cell side 0) after default construction and after clear.
//
// Threads: built, moved and cleared on the main thread. Other threads may
// read the cells while the grid stays unchanged (a post-process job reads
// its neighbourhood this way).
class ChunkViewGrid {
public:
    using CreateCallback = std::function<LevelChunk*(const Pos&)>;
    // Release, add and remove get the cell itself; a cell may hold null.
    using CellCallback = std::function<void(LevelChunk*&)>;

    ChunkViewGrid();
    // A grid over the tile box min..max (cell side 16); filled at once when
    // a create callback is given.
    // keepMargin (tiles, circle mode only): see above.
    ChunkViewGrid(const TilePos& min, const TilePos& max, CreateCallback createCallback,
                  CellCallback releaseCallback, bool circle, CellCallback addCallback = {},
                  CellCallback removeCallback = {}, int32_t keepMargin = 0);
    // Clears (releasing every cell).
    ~ChunkViewGrid();
    ChunkViewGrid(ChunkViewGrid&& other) noexcept;
    // Clears this grid first, then takes the other's callbacks, bounds, mode,
    // disc and cells; the other is left unset with no callbacks.
    ChunkViewGrid& operator=(ChunkViewGrid&& other) noexcept;
    ChunkViewGrid(const ChunkViewGrid&) = delete;
    ChunkViewGrid& operator=(const ChunkViewGrid&) = delete;

    // Creates every empty cell that passes the disc test (the disc shrunk by
    // the keep margin), each followed by the add callback (also for a cell
    // the create callback left null).
    void fill();
    // Covers the tile box min..max: cells still covered keep their chunks,
    // the others are reported removed and released, then the new cells are
    // filled (when a create callback is set).
    void move(const TilePos& min, const TilePos& max);
    // Releases every cell (no remove callbacks) and unsets the grid.
    void clear();

    // The chunk of column (x, z) in layer 0; null outside the grid.
    LevelChunk* getCell(int32_t x, int32_t z) const;

    bool isSet() const { return bounds.side != 0; }

    CreateCallback createCallback;
    CellCallback releaseCallback;
    CellCallback addCallback;
    CellCallback removeCallback;
    Bounds bounds;
    // One per cell of the bounds; null for an empty cell.
    std::vector<LevelChunk*> cells;
    std::vector<LevelChunk*> scratchCells;
    bool circle = false;
    // Tiles; circle mode only.
    int32_t keepMargin = 0;

    // The disc inscribed in a tile box, in cells: its middle from the
    // box's first cell (a cell's middle being its position), and its radius
    // (box width in tiles / 32 + 0.05, which is dim.x / 2 - 0.45 for a box
    // of a multiple of 16 tiles).
    struct Disc {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
    };
    Disc disc;

private:
    static Bounds _unsetBounds();
    static Disc _discOf(const TilePos& min, const TilePos& max, const Bounds& cellsOf);
    static int32_t _index(const Bounds& in, int32_t x, int32_t y, int32_t z);
    // Whether cell (x, y, z) of `in` lies within `radius` cells of the
    // middle of `around` (and of the layers of `in`).
    static bool _insideDisc(const Bounds& in, const Disc& around, float radius, int32_t x, int32_t y,
                            int32_t z);
    float _fillRadius() const;
    void _keepInside(const Bounds& newBounds, const Disc& newDisc);
    void _notifyRemoved();
    void _releaseAll();
};
