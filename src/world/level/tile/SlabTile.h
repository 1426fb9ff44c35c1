#pragma once

#include "world/level/tile/Tile.h"

// The base of the stone and wood slabs. Data bits 0-2 are the kind; bit 3
// (value 8) puts a half slab in the upper half of its cell. Two half slabs
// of one kind in a cell make the double slab, a full cube.
class SlabTile : public Tile {
public:
    static constexpr TileID kStoneHalf = 44;
    static constexpr TileID kWoodHalf = 158;

    // A double slab.
    bool fullSize = false;

    SlabTile(int id, bool fullSize, const Material& material);

    static bool isHalfSlab(TileID id) { return id == kStoneHalf || id == kWoodHalf; }
    static bool isUpper(int data) { return (data & 8) != 0; }

    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // Half slabs side by side hide the faces they share when they fill the
    // same half.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    // Two from a double slab, one from a half.
    int getResourceCount(Random& random, int data, int bonus) const override;
    // A half slab goes into the upper half when placed against the underside
    // of a tile, or against a side above half height.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
};
