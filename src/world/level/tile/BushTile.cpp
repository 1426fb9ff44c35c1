#include "world/level/tile/BushTile.h"

BushTile::BushTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    shouldTick[this->id] = 1;
    setVisualShape(0.3f, 0.0f, 0.3f, 0.7f, 0.6f, 0.7f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 1;
}
