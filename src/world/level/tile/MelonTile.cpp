/*
 * Gives the melon one texture for top and bottom and another for its sides, and rolls how many
 * slices it drops.
 */
#include "world/level/tile/MelonTile.h"

#include "util/Random.h"

#include <algorithm>

MelonTile::MelonTile()
    : Tile(103, *Material::vegetable), sideTexture(_getTextureUVCoordinateSet("melon", 0)),
      topTexture(_getTextureUVCoordinateSet("melon", 1)) {}

const TextureUVSet& MelonTile::getTexture(int8_t face) const {
    return face == 0 || face == 1 ? topTexture : sideTexture;
}

const TextureUVSet& MelonTile::getTexture(TileSource&, int, int, int, int8_t face) const {
    return getTexture(face);
}

int MelonTile::getResource(Random&, int, int) const {
    return 360;
}

int MelonTile::getResourceCount(Random& random, int, int bonus) const {
    const uint32_t spread = static_cast<uint32_t>(bonus + 5);
    // A bonus of -5 would make the modulo below divide by zero.
    if (spread == 0) {
        return 3;
    }
    // Without a bonus this gives 3 to 7; a bonus of 3 could reach 10 and is cut to 9.
    return static_cast<int>(std::min(random._genRandInt32() % spread + 3u, 9u));
}
