#include "world/level/tile/ClayTile.h"

ClayTile::ClayTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    isotropicFaces = 255;
}
