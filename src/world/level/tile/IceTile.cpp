#include "world/level/tile/IceTile.h"

IceTile::IceTile(int id, const std::string& textureName, bool packed)
    : Tile(id, textureName, *Material::ice) {
    friction = 0.98f;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = packed ? 0 : 1;
}
