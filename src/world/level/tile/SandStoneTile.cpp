#include "world/level/tile/SandStoneTile.h"

SandStoneTile::SandStoneTile(const std::string& textureName)
    : MultiTextureTile(24, textureName, *Material::stone),
      topTexture(_getTextureUVCoordinateSet("sandstone", 3)),
      bottomTexture(_getTextureUVCoordinateSet("sandstone", 4)) {
    isotropicFaces = 3;
}
