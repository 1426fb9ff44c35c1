#include "world/item/ItemInstance.h"

#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

ItemInstance::ItemInstance() {
    _setItem(0);
}

ItemInstance::ItemInstance(int id, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    _setItem(id);
}

ItemInstance::ItemInstance(const Tile& tile, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    _setItem(tile.id);
}

ItemInstance::ItemInstance(const Item& item, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    _setItem(item.id);
}

bool ItemInstance::_setItem(int id) {
    item = id >= 0 && id < Item::kItemCount ? Item::items[static_cast<size_t>(id)] : nullptr;
    valid = item != nullptr || id == 0;
    if (valid) {
        tile = id >= 0 && id < Tile::kTileCount ? Tile::tiles[static_cast<size_t>(id)] : nullptr;
    } else {
        tile = nullptr;
        count = 255;
        aux = -1;
    }
    return valid;
}

int ItemInstance::getId() const {
    if (!valid) {
        return -1;
    }
    if (item != nullptr) {
        return item->id;
    }
    return tile != nullptr ? tile->id : 0;
}

bool ItemInstance::isNull() const {
    return !valid || (count == 0 && aux == 0 && item == nullptr && tile == nullptr);
}

void ItemInstance::setNull() {
    count = 0;
    aux = 0;
    item = nullptr;
    tile = nullptr;
}

std::string ItemInstance::getName() const {
    return item != nullptr ? item->getName(this) : std::string();
}
