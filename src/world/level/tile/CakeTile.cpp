#include "world/level/tile/CakeTile.h"

CakeTile::CakeTile(int id)
    : Tile(id, *Material::cake), topTexture(_getTextureUVCoordinateSet("cake_top", 0)),
      bottomTexture(_getTextureUVCoordinateSet("cake_bottom", 0)),
      innerTexture(_getTextureUVCoordinateSet("cake_inner", 0)),
      sideTexture(_getTextureUVCoordinateSet("cake_side", 0)) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
}
