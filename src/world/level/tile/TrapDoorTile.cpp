#include "world/level/tile/TrapDoorTile.h"

TrapDoorTile::TrapDoorTile() : Tile(96, "trapdoor", *Material::wood) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    translucency[this->id] = 0.8f;
    renderLayer = 4;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
}
