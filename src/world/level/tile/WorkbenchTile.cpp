#include "world/level/tile/WorkbenchTile.h"

WorkbenchTile::WorkbenchTile()
    : Tile(58, *Material::wood), bottomTexture(_getTextureUVCoordinateSet("planks", 0)),
      topTexture(_getTextureUVCoordinateSet("crafting_table", 0)),
      sideTexture1(_getTextureUVCoordinateSet("crafting_table", 1)),
      sideTexture2(_getTextureUVCoordinateSet("crafting_table", 2)) {}
