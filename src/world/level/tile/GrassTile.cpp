#include "world/level/tile/GrassTile.h"

GrassTile::GrassTile()
    : Tile(2, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("grass", 0)),
      sideSnowTexture(_getTextureUVCoordinateSet("grass", 1)),
      carriedTopTexture(_getTextureUVCoordinateSet("grass", 2)),
      sideTexture(_getTextureUVCoordinateSet("grass", 3)),
      carriedSideTexture(_getTextureUVCoordinateSet("grass", 4)) {
    shouldTick[this->id] = 1;
    isotropicFaces = 3;
    renderLayer = 2;
}
