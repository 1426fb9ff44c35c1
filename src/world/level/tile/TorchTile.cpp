#include "world/level/tile/TorchTile.h"

TorchTile::TorchTile(const std::string& textureName) : Tile(50, textureName, *Material::decoration) {
    setVisualShape(0.0f, 0.2f, 0.35f, 0.3f, 0.8f, 0.65f);
    renderShape = 2;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}

int TorchTile::extraValueA() const {
    return -3;
}
