#include "world/level/tile/StoneTile.h"

StoneTile::StoneTile() : Tile(1, "stone", *Material::stone), textures(_getTextureItem("stone")) {}
