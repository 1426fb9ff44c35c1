/*
 * Makes a tile that is not solid, has no render shape and answers each ray test with a miss.
 */
#include "world/level/tile/InvisibleTile.h"

InvisibleTile::InvisibleTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    solid[this->id] = 0;
    renderShape = -1;
}

HitResult InvisibleTile::clip(TileSource&, int, int, int, const Vec3&, const Vec3&, bool, int) const {
    return HitResult();
}
