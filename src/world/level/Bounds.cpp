/*
 * Turns two tile corners into an inclusive range of cells and its sizes.
 */
#include "world/level/Bounds.h"

#include "Core/Math/Mth.h"

Bounds::Bounds(const TilePos& tileMin, const TilePos& tileMax, int32_t cellSide, bool flat) : side(cellSide) {
    // The shift rounds down, so tile -1 falls in cell -1, not 0.
    min.x = tileMin.x >> 4;
    min.z = tileMin.z >> 4;
    max.x = tileMax.x >> 4;
    max.z = tileMax.z >> 4;
    if (flat) {
        min.y = 0;
        max.y = 0;
    } else {
        min.y = Mth::clamp(tileMin.y, 0, 127) / cellSide;
        max.y = Mth::clamp(tileMax.y, 0, 127) / cellSide;
    }
    // Both ends count: tiles 0..31 give cells 0..1, so 2.
    dim = TilePos(max.x - min.x + 1, max.y - min.y + 1, max.z - min.z + 1);
    area = dim.x * dim.z;
    volume = area * dim.y;
}
