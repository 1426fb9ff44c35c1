/*
 * Shows a textured block that opens the stonecutter screen when used.
 */
#include "world/level/tile/StonecutterTile.h"

#include "world/entity/player/Player.h"

StonecutterTile::StonecutterTile() : Tile(245, "stonecutter", *Material::stone) {
    // The array index is the atlas index, which getTexture relies on.
    for (int i = 0; i < 4; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("stonecutter", i);
    }
}

const TextureUVSet& StonecutterTile::getTexture(int8_t face) const {
    switch (face) {
    case 0: return textures[3];
    case 1: return textures[2];
    case 2:
    case 3: return textures[0];
    default: return textures[1];
    }
}

bool StonecutterTile::use(Player& player, int x, int y, int z) const {
    player.openStonecutter(x, y, z);
    // True reports the click as handled, where Tile::use returns false.
    return true;
}
