#include "world/level/tile/PodzolTile.h"

PodzolTile::PodzolTile()
    : Tile(243, _getTextureUVCoordinateSet("dirt", 0)), dirtTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("dirt", 1)), sideTexture(_getTextureUVCoordinateSet("dirt", 2)) {
    isotropicFaces = 3;
}
