/*
 * Gives wool and carpet their colour from the aux value, for the icon, the placed tile data and
 * the name alike.
 */
#include "world/item/ClothTileItem.h"

#include "Core/Resources/I18n.h"
#include "world/item/DyeColorNames.h"

ClothTileItem::ClothTileItem(int n) : TileItem(n), tile(Tile::tiles[tileId]) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& ClothTileItem::getIcon(int aux, int frame, bool flag) const {
    return tile != nullptr ? tile->getTexture(2, aux) : TileItem::getIcon(aux, frame, flag);
}

int ClothTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}

std::string ClothTileItem::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux : 0;
    // "item.cloth" becomes "tile.cloth".
    const std::string stem = descriptionId.size() >= 4 ? "tile" + descriptionId.substr(4) : descriptionId;
    // The colour table runs opposite to aux, and only four bits count: aux 17 reads as 1, entry
    // 14.
    return I18n::get(stem + "." + DyeColorNames[static_cast<size_t>(15 - (aux & 15))] + ".name");
}
