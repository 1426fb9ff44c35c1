#pragma once

#include "world/level/tile/DirectionalTile.h"

#include <array>
#include <cstdint>

class TileSource;
struct TilePos;

// The bed (id 26). Data bits 0-1 are the direction from foot to head, bit 2
// occupied, bit 3 the head.
class BedTile : public DirectionalTile {
public:
    std::array<TextureUVSet, 6> textures;

    BedTile();

    // Stand-in until the bed's behaviour exists: the occupied bit and the
    // search for a place to stand up beside the bed.

    // Sets or clears the occupied bit (4) of the bed at the position.
    static void setOccupied(TileSource& region, int32_t x, int32_t y, int32_t z, bool occupied);
    // A place around the bed (nearest the foot first) whose floor is solid
    // and whose two tiles above are free; false when there is none.
    static bool findStandUpPosition(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t unused,
                                    TilePos& out);
};
