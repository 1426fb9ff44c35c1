/*
 * Picks the wool texture from the data alone, with entry 0 as the plain default.
 */
#include "world/level/tile/ClothTile.h"

ClothTile::ClothTile() : Tile(35, *Material::cloth), colorTextures(_getTextureItem("wool")) {
    texture = colorTextures.getUV(0);
}

const TextureUVSet& ClothTile::getTexture(int8_t, int data) const {
    return colorTextures.getUV(data);
}
