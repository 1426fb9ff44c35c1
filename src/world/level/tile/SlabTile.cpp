/*
 * Serves half and double slabs with one class, told apart by fullSize. Bit 3 of the data, set at
 * placement, decides which half a slab fills, and the shape and face culling read it back; a
 * double slab ignores it.
 */
#include "world/level/tile/SlabTile.h"

#include "world/level/TileSource.h"

SlabTile::SlabTile(int id, bool fullSize, const Material& material)
    : Tile(id, "planks", material), fullSize(fullSize) {
    solid[this->id] = fullSize ? 1 : 0;
    lightBlock[this->id] = fullSize ? kBrightnessMax : kBrightnessMin;
    if (!fullSize) {
        tileKind = kTileKindSlab;
        renderShape = 67;
    }
}

const AABB& SlabTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    if (fullSize) {
        buffer.set(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    } else if (isUpper(data)) {
        buffer.set(0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f);
    } else {
        buffer.set(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f);
    }
    return buffer;
}

// The position is the neighbour's cell, not the slab's own.
bool SlabTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                const AABB& shape) const {
    const bool base = Tile::shouldRenderFace(region, x, y, z, face, shape);
    if (fullSize) {
        return base;
    }
    if (face >= 2 && face <= 5 && !base) {
        return false;
    }
    const TilePos neighbour(x, y, z);
    // Flipping the lowest bit of the face gives the opposite direction, which leads back to this
    // slab.
    const TilePos self = neighbour.relative(face ^ 1);
    const FullTile other = region.getTileAndData(neighbour);
    const bool otherUpper = isUpper(other.data);
    if (isUpper(region.getData(self))) {
        // The underside of an upper slab lies in the middle of its own cell, so no neighbour can
        // cover it.
        if (face == 0 || (face == 1 && base)) {
            return true;
        }
        return !isHalfSlab(other.id) || !otherUpper;
    }
    if (face == 1 || (face == 0 && base)) {
        return true;
    }
    return !isHalfSlab(other.id) || otherUpper;
}

int SlabTile::getResourceCount(Random&, int, int) const {
    return fullSize ? 2 : 1;
}

int SlabTile::getPlacementDataValue(Entity&, int, int, int, int8_t face, float, float clickY, float,
                                    int itemData) const {
    // On top of a tile the slab lies in the lower half, wherever the click fell.
    if (fullSize || face == 1) {
        return itemData;
    }
    if (face == 0 || clickY > 0.5f) {
        // Kind 3 becomes 11; a click at exactly 0.5 stays low.
        return itemData | 8;
    }
    return itemData;
}
