#include "world/level/tile/FurnaceTile.h"

FurnaceTile::FurnaceTile(int id, bool lit)
    : EntityTile(id, *Material::stone), random(_clockSeed()), lit(lit),
      frontTexture(_getTextureUVCoordinateSet("furnace", 0)),
      litFrontTexture(_getTextureUVCoordinateSet("furnace", 1)),
      sideTexture(_getTextureUVCoordinateSet("furnace", 2)),
      topTexture(_getTextureUVCoordinateSet("furnace", 3)) {
    texture = frontTexture;
    tileEntityType = 1;
}
