#include "world/level/tile/SkullTile.h"

SkullTile::SkullTile() : EntityTile(144, *Material::decoration) {
    setVisualShape(0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.75f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderShape = -1;
    tileEntityType = 6;
}
