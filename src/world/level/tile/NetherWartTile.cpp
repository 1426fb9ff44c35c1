#include "world/level/tile/NetherWartTile.h"

NetherWartTile::NetherWartTile(const std::string& textureName)
    : BushTile(115, textureName, *Material::plant) {
    for (int i = 0; i < 3; ++i) {
        stageTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    shouldTick[this->id] = 1;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.25f, 1.0f);
}
