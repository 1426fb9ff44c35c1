#include "world/level/tile/FenceTile.h"

FenceTile::FenceTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material), textures(_getTextureItem(textureName)) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    tileKind = kTileKindFence;
    renderShape = 11;
}
