#include "world/level/tile/LeafTile.h"

LeafTile::LeafTile(int id, const std::string& textureName)
    : TransparentTile(id, textureName, *Material::leaves) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 6;
    tileKind = kTileKindLeaves;
    shouldTick[this->id] = 1;
    isotropicFaces = 3;
}
