#include "world/level/tile/MyceliumTile.h"

MyceliumTile::MyceliumTile()
    : Tile(110, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("mycelium", 1)),
      sideTexture(_getTextureUVCoordinateSet("mycelium", 0)),
      sideSnowTexture(_getTextureUVCoordinateSet("grass", 1)) {
    isotropicFaces = 3;
    shouldTick[this->id] = 1;
}
