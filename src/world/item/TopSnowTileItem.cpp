#include "world/item/TopSnowTileItem.h"

TopSnowTileItem::TopSnowTileItem(int n) : TileItem(n) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& TopSnowTileItem::getIcon(int aux, int frame, bool flag) const {
    const Tile* snow = Tile::tiles[TopSnowTile::kId];
    return snow != nullptr ? snow->getTexture(2, aux) : TileItem::getIcon(aux, frame, flag);
}

bool TopSnowTileItem::useOn(ItemInstance&, Player&, int, int, int, int8_t, float, float, float) const {
    // TODO(player): placeOn through the player's TileSource and Level.
    return false;
}

int TopSnowTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}
