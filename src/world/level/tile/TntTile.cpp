#include "world/level/tile/TntTile.h"

TntTile::TntTile()
    : Tile(46, *Material::explosive), sideTexture(_getTextureUVCoordinateSet("tnt", 0)),
      topTexture(_getTextureUVCoordinateSet("tnt", 1)), bottomTexture(_getTextureUVCoordinateSet("tnt", 2)) {
    isotropicFaces = 3;
}
