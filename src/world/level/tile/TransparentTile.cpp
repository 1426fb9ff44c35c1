/*
 * Lowers the light blocking of its id and hides faces between equal tiles, leaving other cases to
 * Tile.
 */
#include "world/level/tile/TransparentTile.h"

#include "world/level/TileSource.h"

TransparentTile::TransparentTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    lightBlock[this->id] = kBrightnessMin;
}

bool TransparentTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                       const AABB& shape) const {
    // The position is that of the tile the face looks at, not of the tile being drawn.
    if (!drawInnerFaces && region.getTile(x, y, z) == id) {
        return false;
    }
    return Tile::shouldRenderFace(region, x, y, z, face, shape);
}
