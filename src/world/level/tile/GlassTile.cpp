/*
 * Sets up a tile that is not flagged solid, with minimal light blocking.
 */
#include "world/level/tile/GlassTile.h"

GlassTile::GlassTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    tileKind = kTileKindGlass;
    renderLayer = 7;
}
