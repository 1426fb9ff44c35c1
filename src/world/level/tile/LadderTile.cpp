#include "world/level/tile/LadderTile.h"

LadderTile::LadderTile(const std::string& textureName) : Tile(65, textureName, *Material::decoration) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 8;
}
