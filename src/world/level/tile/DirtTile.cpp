/*
 * Sets up dirt with texture 0 of "dirt" and its isotropicFaces value.
 */
#include "world/level/tile/DirtTile.h"

DirtTile::DirtTile() : Tile(3, _getTextureUVCoordinateSet("dirt", 0)) {
    isotropicFaces = 255;
}
