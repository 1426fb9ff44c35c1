#include "world/level/tile/BaseRailTile.h"

BaseRailTile::BaseRailTile(int id, bool straightOnly)
    : Tile(id, *Material::decoration), straightOnly(straightOnly) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.125f, 1.0f);
    texture = _getTextureUVCoordinateSet("rail_normal", 0);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 9;
    thickness = 0.07f;
}
