/*
 * Sets up a block whose drawn shape stops short of the cell's top while its box stays the whole
 * cell. The box and the turn to dirt come from FarmTile, the drop from tile 3.
 */
#include "world/level/tile/GrassPathTile.h"

#include "world/level/tile/FarmTile.h"

GrassPathTile::GrassPathTile()
    : Tile(198, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("grass_path", 0)),
      sideTexture(_getTextureUVCoordinateSet("grass_path", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.9375f, 1.0f);
    // The lowered top leaves a gap in the cell, which a solid flag would deny.
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    isotropicFaces = 3;
}

const AABB& GrassPathTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool, int) const {
    return FarmTile::fullCellAt(x, y, z, buffer);
}

const TextureUVSet& GrassPathTile::getTexture(int8_t face, int) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

void GrassPathTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    FarmTile::becomeDirtUnderSolid(region, x, y, z);
}

int GrassPathTile::getResource(Random& random, int, int bonus) const {
    // Falls back to the bare id 3 when no tile is registered there.
    return tiles[3] != nullptr ? tiles[3]->getResource(random, 0, bonus) : 3;
}
