/*
 * Stores the pillar's axis beside its type bits on placement and reads it back to tell ends from
 * sides, leaving the actual textures to the subclass.
 */
#include "world/level/tile/RotatedPillarTile.h"

#include <cstdint>

RotatedPillarTile::RotatedPillarTile(int id, const Material& material) : Tile(id, material) {
    renderShape = 31;
}

RotatedPillarTile::RotatedPillarTile(int id, const TextureUVSet& texture) : Tile(id, texture) {
    renderShape = 31;
}

int RotatedPillarTile::getPlacementDataValue(Entity&, int, int, int, int8_t face, float, float, float,
                                             int itemData) const {
    int axis = 0;
    if (face == 2 || face == 3) {
        axis = 8;
    } else if (face == 4 || face == 5) {
        axis = 4;
    }
    // Item data 2 placed against face 4 becomes 2 | 4 = 6.
    return (itemData & 3) | axis;
}

const TextureUVSet& RotatedPillarTile::getTexture(int8_t face, int data) const {
    const int axis = data & kAxisMask;
    // Shifts the axis's two end faces onto 0 and 1. For axis 4, faces 4 and 5 become 0 and 1,
    // while face 2 becomes -2, which the unsigned cast below turns into 254, a side.
    int shifted = face;
    if (axis == 4) {
        shifted -= 4;
    } else if (axis == 8) {
        shifted -= 2;
    }
    const bool end = axis != kAxisMask && static_cast<uint8_t>(shifted) <= 1;
    return getAxisTexture(end ? 0 : 5, data);
}
