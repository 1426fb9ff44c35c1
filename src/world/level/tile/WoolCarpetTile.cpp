#include "world/level/tile/WoolCarpetTile.h"

WoolCarpetTile::WoolCarpetTile() : Tile(171, *Material::cloth) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.0625f, 1.0f);
    lightBlock[this->id] = kBrightnessMin;
    thickness = 0.07f;
    translucency[this->id] = 0.89f;
    tileKind = kTileKindCarpet;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}

bool WoolCarpetTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return true;
}
