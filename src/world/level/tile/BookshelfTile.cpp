#include "world/level/tile/BookshelfTile.h"

BookshelfTile::BookshelfTile(const std::string& textureName)
    : Tile(47, textureName, *Material::wood), endTexture(_getTextureUVCoordinateSet("planks", 0)) {}
