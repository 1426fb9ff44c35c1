/*
 * Passes the stack's aux on unchanged as tile data and falls back to TileItem's naming when
 * nameTile is null.
 */
#include "world/item/AuxDataTileItem.h"

AuxDataTileItem::AuxDataTileItem(int n, const Tile* nameTile) : TileItem(n), nameTile(nameTile) {
    maxDamage = 0;
    stackedByData = true;
}

int AuxDataTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}

std::string AuxDataTileItem::getName(const ItemInstance* stack) const {
    return nameTile != nullptr ? nameTile->getName(stack) : TileItem::getName(stack);
}
