/*
 * Sets up a tile that is not flagged solid, with minimal light blocking.
 */
#include "world/level/tile/HalfTransparentTile.h"

HalfTransparentTile::HalfTransparentTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    renderLayer = 1;
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
}
