/*
 * Picks a face's texture from the tile data and rolls the drop when the block breaks. Type 0 takes
 * the brown cap and its drop, any other type the red.
 */
#include "world/level/tile/HugeMushroomTile.h"

#include "util/Random.h"

HugeMushroomTile::HugeMushroomTile(int id, int type)
    : Tile(id, *Material::wood), type(type), brownCapTexture(_getTextureUVCoordinateSet("mushroom_block", 0)),
      redCapTexture(_getTextureUVCoordinateSet("mushroom_block", 1)),
      poresTexture(_getTextureUVCoordinateSet("mushroom_block", 2)),
      stemTexture(_getTextureUVCoordinateSet("mushroom_block", 3)) {}

// kind is the tile data. Stem data 10 returns first; otherwise each face adds its own cap pieces
// to the all-round case 14, and faces without cap show pores, or stem for 15. Kind 1 has cap on
// faces 1, 2 and 4 but pores on 0, 3 and 5.
const TextureUVSet& HugeMushroomTile::getTexture(int8_t face, int kind) const {
    if (kind == 10) {
        return face == 0 || face == 1 ? poresTexture : stemTexture;
    }
    bool cap = kind == 14;
    switch (face) {
    case 1: cap = cap || (kind >= 1 && kind <= 9); break;
    case 2: cap = cap || (kind >= 1 && kind <= 3); break;
    case 3: cap = cap || (kind >= 7 && kind <= 9); break;
    case 4: cap = cap || kind == 1 || kind == 4 || kind == 7; break;
    case 5: cap = cap || kind == 3 || kind == 6 || kind == 9; break;
    default: break;
    }
    if (cap) {
        return type == 0 ? brownCapTexture : redCapTexture;
    }
    return kind == 15 ? stemTexture : poresTexture;
}

int HugeMushroomTile::getResource(Random&, int, int) const {
    return type == 0 ? 39 : 40;
}

int HugeMushroomTile::getResourceCount(Random& random, int, int) const {
    // A roll of 7 also yields 0, so only 8 and 9 drop something: 1 and 2.
    const int roll = static_cast<int>(random._genRandInt32() % 10u);
    return roll < 7 ? 0 : roll - 7;
}
