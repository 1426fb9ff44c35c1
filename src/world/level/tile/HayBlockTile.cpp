/*
 * Supplies the bale's textures by face kind: 0 is an end, any other kind a side.
 */
#include "world/level/tile/HayBlockTile.h"

HayBlockTile::HayBlockTile()
    : RotatedPillarTile(170, _getTextureUVCoordinateSet("hayblock", 0)),
      endTexture(_getTextureUVCoordinateSet("hayblock", 0)),
      sideTexture(_getTextureUVCoordinateSet("hayblock", 1)) {}

const TextureUVSet& HayBlockTile::getAxisTexture(int faceKind, int) const {
    return faceKind == 0 ? endTexture : sideTexture;
}
