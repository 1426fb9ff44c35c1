#include "world/item/TileItem.h"

TileItem::TileItem(int n) : Item(n), tileId(static_cast<uint8_t>(n)) {
    const Tile* tile = Tile::tiles[tileId];
    if (tile != nullptr) {
        icon = tile->getTexture(2);
    }
}

const TextureUVSet& TileItem::getIcon(int aux, int, bool) const {
    const Tile* tile = Tile::tiles[tileId];
    return tile != nullptr ? tile->getCarriedTexture(2, aux) : icon;
}

bool TileItem::useOn(ItemInstance&, Player&, int, int, int, int8_t, float, float, float) const {
    // TODO(player): placeOn through the player's TileSource and Level, with
    // the adventure rule, the golem report and the placement telemetry.
    return false;
}

std::string TileItem::getName(const ItemInstance* stack) const {
    const Tile* tile = Tile::tiles[tileId];
    return tile != nullptr ? tile->getName(stack) : Item::getName(stack);
}
