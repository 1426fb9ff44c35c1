#include "world/level/tile/TransparentTile.h"

TransparentTile::TransparentTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    lightBlock[this->id] = kBrightnessMin;
}
