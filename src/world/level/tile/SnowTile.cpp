#include "world/level/tile/SnowTile.h"

SnowTile::SnowTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    shouldTick[this->id] = 1;
    isotropicFaces = 255;
}
