#pragma once

#include "Core/Math/TilePos.h"
#include "client/renderer/RenderChunk.h"
#include "world/level/Bounds.h"

#include <vector>

// The camera-centred box of render-chunk cells (16 blocks a side, y 0..127),
// in sphere mode keeping only the cells inside the sphere inscribed in the
// box. Cells are indexed x fastest, then z, then y. Frame thread only.
class RenderChunkGrid {
public:
    // Empty: no cells.
    RenderChunkGrid() = default;
    // Around a block position, radius R blocks on every axis; all cells
    // empty, sphere mode on.
    RenderChunkGrid(const TilePos& centre, int32_t radius);

    void clear();
    // Covers the block box min..max: cells still inside (and in the new
    // sphere) keep their chunks, the rest are released.
    void move(const TilePos& min, const TilePos& max);
    // The cell of the block position lies within the bounds.
    bool contains(const TilePos& pos) const;
    // Inside the sphere of the bounds, y clamped to 0..127.
    bool isInSphere(const TilePos& pos) const;
    bool isEmpty() const { return cells.empty(); }

    // The cell of a block position with y clamped to 0..127; null outside.
    RenderChunkHandle* getCell(const TilePos& pos);
    // By cell coordinates; null outside.
    RenderChunkHandle* getCellAt(int32_t cellX, int32_t cellY, int32_t cellZ);

    Bounds bounds;
    std::vector<RenderChunkHandle> cells;
    std::vector<RenderChunkHandle> spare;
    bool sphere = true;

private:
    static bool _inSphere(const Bounds& in, int32_t cellX, int32_t cellY, int32_t cellZ);
    static int32_t _index(const Bounds& in, int32_t cellX, int32_t cellY, int32_t cellZ) {
        return (cellY - in.min.y) * in.area + (cellZ - in.min.z) * in.dim.x + (cellX - in.min.x);
    }
};
