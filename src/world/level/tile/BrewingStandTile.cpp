#include "world/level/tile/BrewingStandTile.h"

BrewingStandTile::BrewingStandTile()
    : EntityTile(117, *Material::metal), random(_clockSeed()),
      baseTexture(_getTextureUVCoordinateSet("brewing_stand_base", 0)) {
    texture = _getTextureUVCoordinateSet("brewing_stand", 0);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 25;
    renderLayer = 4;
    tileEntityType = 8;
}
