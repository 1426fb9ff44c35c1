/*
 * Takes the picture and name of a leaf item from the tile it places, looked up once at
 * construction, and falls back to the base classes if there was no such tile.
 */
#include "world/item/LeafTileItem.h"

#include "Core/Resources/I18n.h"

LeafTileItem::LeafTileItem(int n) : TileItem(n), tile(Tile::tiles[tileId]) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& LeafTileItem::getIcon(int aux, int frame, bool flag) const {
    return tile != nullptr ? tile->getTexture(0, aux) : TileItem::getIcon(aux, frame, flag);
}

int LeafTileItem::getLevelDataForAuxValue(int aux) const {
    // Sets bit 3 and keeps the wood type in the lower bits: aux 1 becomes 9, and 9 stays 9.
    return aux | 8;
}

std::string LeafTileItem::getName(const ItemInstance* stack) const {
    const std::string wood = tile != nullptr ? tile->getName(stack) : std::string();
    if (wood.empty()) {
        return Item::getName(stack);
    }
    // The tile's own name only supplies the wood part of the translation key, which is why an
    // empty one had to be caught above.
    return I18n::get("tile.leaves." + wood + ".name");
}
