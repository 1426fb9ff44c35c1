/*
 * Draws and names the sapling item through tile 6, with the aux value choosing the variant, and
 * falls back to TileItem while that tile is not registered.
 */
#include "world/item/SaplingTileItem.h"

SaplingTileItem::SaplingTileItem(int n) : TileItem(n) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& SaplingTileItem::getIcon(int aux, int frame, bool flag) const {
    const Tile* sapling = Tile::tiles[6];
    return sapling != nullptr ? sapling->getTexture(0, aux) : TileItem::getIcon(aux, frame, flag);
}

int SaplingTileItem::getLevelDataForAuxValue(int aux) const {
    // The aux value is the tile data as it stands: a stack with aux 2 places data 2.
    return aux;
}

std::string SaplingTileItem::getName(const ItemInstance* stack) const {
    const Tile* sapling = Tile::tiles[6];
    return sapling != nullptr ? sapling->getName(stack) : TileItem::getName(stack);
}
