/*
 * Textures a ground tile by face, drops dirt in its place and hands the choice of mob to the grass
 * tile.
 */
#include "world/level/tile/PodzolTile.h"

PodzolTile::PodzolTile()
    : Tile(243, _getTextureUVCoordinateSet("dirt", 0)), dirtTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("dirt", 1)), sideTexture(_getTextureUVCoordinateSet("dirt", 2)) {
    isotropicFaces = 3;
}

const TextureUVSet& PodzolTile::getTexture(int8_t face, int) const {
    switch (face) {
    case 0: return dirtTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

int PodzolTile::getResource(Random&, int, int) const {
    return 3;
}

const MobSpawnerData* PodzolTile::getMobToSpawn(TileSource& region, const TilePos& pos) const {
    // Falls back to the base tile's answer while no grass tile is set, rather than calling through
    // null.
    return grass != nullptr ? grass->getMobToSpawn(region, pos) : Tile::getMobToSpawn(region, pos);
}
