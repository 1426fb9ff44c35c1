/*
 * Faces 0 and 1 take the planks texture and the others the named one; the drop ignores data and
 * bonus.
 */
#include "world/level/tile/BookshelfTile.h"

BookshelfTile::BookshelfTile(const std::string& textureName)
    : Tile(47, textureName, *Material::wood), endTexture(_getTextureUVCoordinateSet("planks", 0)) {}

const TextureUVSet& BookshelfTile::getTexture(int8_t face) const {
    return face <= 1 ? endTexture : texture;
}

int BookshelfTile::getResource(Random&, int, int) const {
    return kBook;
}

int BookshelfTile::getResourceCount(Random&, int, int) const {
    return 3;
}
