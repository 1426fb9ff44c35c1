/*
 * Both drop methods ignore their arguments, so neither data nor bonus changes what clay yields.
 */
#include "world/level/tile/ClayTile.h"

ClayTile::ClayTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    isotropicFaces = 255;
}

int ClayTile::getResource(Random&, int, int) const {
    return kClayBall;
}

int ClayTile::getResourceCount(Random&, int, int) const {
    return 4;
}
