#include "world/level/tile/FenceGateTile.h"

FenceGateTile::FenceGateTile(int id, int woodKind) : Tile(id, "planks", *Material::wood), woodKind(woodKind) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 21;
    tileKind = kTileKindFenceGate;
    texture = _getTextureUVCoordinateSet("planks", woodKind);
}
