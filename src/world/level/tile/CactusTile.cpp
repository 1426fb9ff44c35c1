#include "world/level/tile/CactusTile.h"

CactusTile::CactusTile()
    : Tile(81, *Material::cactus), topTexture(_getTextureUVCoordinateSet("cactus", 0)),
      sideTexture(_getTextureUVCoordinateSet("cactus", 1)),
      bottomTexture(_getTextureUVCoordinateSet("cactus", 2)) {
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 13;
}
