#include "world/level/tile/RailTile.h"

RailTile::RailTile()
    : BaseRailTile(66, false), turnedTexture(_getTextureUVCoordinateSet("rail_normal_turned", 0)) {}
