#include "world/level/tile/ThinFenceTile.h"

ThinFenceTile::ThinFenceTile(int id, const std::string& textureName, const std::string& edgeTextureName,
                             const Material& material, bool dropsSelf)
    : Tile(id, textureName, material), edgeTexture(_getTextureUVCoordinateSet(edgeTextureName, 0)),
      dropsSelf(dropsSelf) {
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 18;
    tileKind = kTileKindThinFence;
}
