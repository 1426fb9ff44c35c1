#include "world/level/tile/FarmTile.h"

FarmTile::FarmTile()
    : Tile(60, *Material::dirt), dirtTexture(_getTextureUVCoordinateSet("dirt", 0)),
      dryTexture(_getTextureUVCoordinateSet("farmland", 0)),
      wetTexture(_getTextureUVCoordinateSet("farmland", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.9375f, 1.0f);
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
}
