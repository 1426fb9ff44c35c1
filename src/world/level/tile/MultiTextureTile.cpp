#include "world/level/tile/MultiTextureTile.h"

MultiTextureTile::MultiTextureTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material), textures(_getTextureItem(textureName)) {}
