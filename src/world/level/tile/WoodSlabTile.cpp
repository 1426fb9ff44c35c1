#include "world/level/tile/WoodSlabTile.h"

WoodSlabTile::Item::Item(int n) : AuxDataTileItem(n, Tile::tiles[158]) {}

WoodSlabTile::WoodSlabTile(int id, bool fullSize)
    : SlabTile(id, fullSize, *Material::wood), textures(_getTextureItem("planks")) {}
