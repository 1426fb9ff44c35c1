#include "world/level/tile/CocoaTile.h"

CocoaTile::CocoaTile() : DirectionalTile(127, *Material::plant), textures(_getTextureItem("cocoa")) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    renderLayer = 0;
    renderShape = 28;
}
