#include "world/item/StoneSlabTileItem.h"

StoneSlabTileItem::StoneSlabTileItem(int n) : TileItem(n) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& StoneSlabTileItem::getIcon(int aux, int frame, bool flag) const {
    const Tile* slab = Tile::tiles[kHalfSlab];
    return slab != nullptr ? slab->getTexture(2, aux) : TileItem::getIcon(aux, frame, flag);
}

bool StoneSlabTileItem::useOn(ItemInstance&, Player&, int, int, int, int8_t, float, float, float) const {
    // TODO(player): placeOn through the player's TileSource and Level.
    return false;
}

int StoneSlabTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}
