#include "world/level/tile/ChestTile.h"

ChestTile::ChestTile()
    : EntityTile(54, *Material::wood), random(_clockSeed()),
      topTexture(_getTextureUVCoordinateSet("chest_inventory", 0)),
      sideTexture(_getTextureUVCoordinateSet("chest_inventory", 1)),
      frontTexture(_getTextureUVCoordinateSet("chest_inventory", 2)) {
    setVisualShape(0.025f, 0.0f, 0.025f, 0.975f, 0.95f, 0.975f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 22;
    tileEntityType = 2;
}

Tile& ChestTile::init() {
    tiles[id] = this;
    _updatePlain();
    translucency[id] = 0.5f;
    return *this;
}
