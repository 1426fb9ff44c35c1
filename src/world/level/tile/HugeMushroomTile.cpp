#include "world/level/tile/HugeMushroomTile.h"

HugeMushroomTile::HugeMushroomTile(int id, int type)
    : Tile(id, *Material::wood), type(type), brownCapTexture(_getTextureUVCoordinateSet("mushroom_block", 0)),
      redCapTexture(_getTextureUVCoordinateSet("mushroom_block", 1)),
      poresTexture(_getTextureUVCoordinateSet("mushroom_block", 2)),
      stemTexture(_getTextureUVCoordinateSet("mushroom_block", 3)) {}
