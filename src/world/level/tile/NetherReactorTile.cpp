#include "world/level/tile/NetherReactorTile.h"

NetherReactorTile::NetherReactorTile(const std::string& textureName)
    : EntityTile(247, textureName, *Material::metal) {
    for (int i = 0; i < 3; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    tileEntityType = 3;
}
