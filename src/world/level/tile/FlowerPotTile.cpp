#include "world/level/tile/FlowerPotTile.h"

FlowerPotTile::FlowerPotTile() : EntityTile(140, "flower_pot", *Material::decoration) {
    setVisualShape(0.3125f, 0.0f, 0.3125f, 0.6875f, 0.375f, 0.6875f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    translucency[this->id] = 0.5f;
    renderShape = 42;
    renderLayer = 4;
    tileEntityType = 7;
}

Tile& FlowerPotTile::init() {
    tiles[id] = this;
    _updatePlain();
    return *this;
}
