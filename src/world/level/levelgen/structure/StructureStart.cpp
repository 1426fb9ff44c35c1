#include "world/level/levelgen/structure/StructureStart.h"

bool StructureStart::postProcess(TileSource&, Random&, const BoundingBox&) {
    return false;
}

bool StructureStart::isInsidePiece(int32_t, int32_t, int32_t) const {
    return false;
}
