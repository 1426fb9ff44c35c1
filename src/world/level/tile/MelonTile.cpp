#include "world/level/tile/MelonTile.h"

MelonTile::MelonTile()
    : Tile(103, *Material::vegetable), sideTexture(_getTextureUVCoordinateSet("melon", 0)),
      topTexture(_getTextureUVCoordinateSet("melon", 1)) {}
