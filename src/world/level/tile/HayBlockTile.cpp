#include "world/level/tile/HayBlockTile.h"

HayBlockTile::HayBlockTile()
    : RotatedPillarTile(170, _getTextureUVCoordinateSet("hayblock", 0)),
      endTexture(_getTextureUVCoordinateSet("hayblock", 0)),
      sideTexture(_getTextureUVCoordinateSet("hayblock", 1)) {}
