#include "world/level/tile/ReedTile.h"

ReedTile::ReedTile(const std::string& textureName) : Tile(83, textureName, *Material::plant) {
    setVisualShape(0.125f, 0.0f, 0.125f, 0.875f, 1.0f, 0.875f);
    renderShape = 1;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}
