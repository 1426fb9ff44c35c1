#include "world/level/tile/RotatedPillarTile.h"

RotatedPillarTile::RotatedPillarTile(int id, const Material& material) : Tile(id, material) {
    renderShape = 31;
}

RotatedPillarTile::RotatedPillarTile(int id, const TextureUVSet& texture) : Tile(id, texture) {
    renderShape = 31;
}
