#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"

#include <cstdint>
#include <initializer_list>

class RegionTileCache;
class Tile;

// Which faces of a tile are hidden by its neighbours: bit f set means face
// f (0 down, 1 up, 2 north, 3 south, 4 west, 5 east) is not drawn.
struct FaceVisibility {

    uint8_t culled = 0;

    bool isCulled(int face) const { return (culled >> face & 1) != 0; }
    bool allCulled() const { return (culled & 0x3F) == 0x3F; }

    // Tests each facing of the list; the others stay culled. With drawAll
    // (the GUI) nothing is culled.
    static FaceVisibility compute(RegionTileCache& cache, const Tile& tile, const TilePos& pos,
                                  const AABB& shape, std::initializer_list<int8_t> facings, bool drawAll);

    // compute over all six faces.
    static FaceVisibility computeCube(RegionTileCache& cache, const Tile& tile, const TilePos& pos,
                                      const AABB& shape, bool drawAll);

    // True when face f of the tile is hidden.
    static bool isFaceCulled(RegionTileCache& cache, const Tile& tile, const TilePos& pos, const AABB& shape,
                             int8_t face);
    // Deep in leaves: the five tiles below and beside exist and are leaves
    // or let no light through, and the tile above exists and is leaves, a
    // snow layer or lets no light through.
    static bool isDeepInLeaves(RegionTileCache& cache, const TilePos& pos);
    // The test of a face without the tile's own cull rule.
    static bool isCulledPlain(RegionTileCache& cache, const TilePos& pos, const AABB& shape, int8_t face);
};
