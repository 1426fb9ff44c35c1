#include "world/level/tile/ColoredTile.h"

ColoredTile::ColoredTile()
    : Tile(159, "stained_clay", *Material::stone), textures(_getTextureItem("stained_clay")) {}
