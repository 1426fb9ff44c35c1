#include "world/level/tile/PoweredRailTile.h"

PoweredRailTile::PoweredRailTile() : BaseRailTile(27, true) {
    texture = _getTextureUVCoordinateSet("rail_golden", 0);
    poweredTexture = _getTextureUVCoordinateSet("rail_golden_powered", 0);
}
