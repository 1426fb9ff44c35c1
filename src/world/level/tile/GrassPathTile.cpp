#include "world/level/tile/GrassPathTile.h"

GrassPathTile::GrassPathTile()
    : Tile(198, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("grass_path", 0)),
      sideTexture(_getTextureUVCoordinateSet("grass_path", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.9375f, 1.0f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    isotropicFaces = 3;
}
