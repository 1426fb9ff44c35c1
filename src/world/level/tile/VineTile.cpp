#include "world/level/tile/VineTile.h"

VineTile::VineTile()
    : Tile(106, "vine", *Material::replaceablePlant), carriedTexture(_getTextureUVCoordinateSet("vine", 1)) {
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 20;
    canBeBuiltOver = true;
}
