#include "world/level/tile/SandTile.h"

SandTile::SandTile()
    : HeavyTile(12, "sand", *Material::sand), sandTexture(_getTextureUVCoordinateSet("sand", 0)),
      redSandTexture(_getTextureUVCoordinateSet("sand", 1)) {}
