/*
 * Sets up the rail through the base class and answers both texture lookups with the powered
 * texture, whatever the face or data.
 */
#include "world/level/tile/PoweredRailTile.h"

PoweredRailTile::PoweredRailTile() : BaseRailTile(kGoldenRail, true) {
    texture = _getTextureUVCoordinateSet("rail_golden", 0);
    poweredTexture = _getTextureUVCoordinateSet("rail_golden_powered", 0);
}

const TextureUVSet& PoweredRailTile::getTexture(int8_t, int) const {
    return poweredTexture;
}

const TextureUVSet& PoweredRailTile::getTexture(int8_t) const {
    return poweredTexture;
}
