#include "world/item/ItemInstance.h"

#include "nbt/CompoundTag.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <utility>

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

ItemInstance::ItemInstance(const ItemInstance& other)
    : count(other.count), aux(other.aux), userData(other.userData ? other.userData->clone() : nullptr) {
    _setItem(other.getId());
}

ItemInstance& ItemInstance::operator=(const ItemInstance& other) {
    if (this != &other) {
        count = other.count;
        aux = other.aux;
        item = other.item;
        tile = other.tile;
        valid = other.valid;
        userData = other.userData ? other.userData->clone() : nullptr;
    }
    return *this;
}

ItemInstance::ItemInstance(ItemInstance&&) noexcept = default;
ItemInstance& ItemInstance::operator=(ItemInstance&&) noexcept = default;
ItemInstance::~ItemInstance() = default;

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
    return !valid || (count == 0 && aux == 0 && item == nullptr && tile == nullptr && userData == nullptr);
}

void ItemInstance::setNull() {
    count = 0;
    aux = 0;
    item = nullptr;
    tile = nullptr;
    userData.reset();
}

std::string ItemInstance::getName() const {
    if (hasCustomName()) {
        return getCustomName();
    }
    return item != nullptr ? item->getName(this) : std::string();
}

bool ItemInstance::isEnchanted() const {
    return userData != nullptr && userData->contains("ench");
}

bool ItemInstance::hasCustomName() const {
    return userData != nullptr && userData->contains("display", Tag::Compound) &&
           userData->getCompound("display").contains("Name");
}

std::string ItemInstance::getCustomName() const {
    if (!hasCustomName()) {
        return {};
    }
    return "\u00a7o" + userData->getCompound("display").getString("Name") + "\u00a7r";
}

void ItemInstance::setCustomName(const std::string& name) {
    CompoundTag& data = _userDataForWriting();
    std::unique_ptr<CompoundTag> display = data.contains("display", Tag::Compound)
                                               ? data.getCompound("display").clone()
                                               : std::make_unique<CompoundTag>();
    display->putString("Name", name);
    data.putCompound("display", std::move(display));
}

int32_t ItemInstance::getBaseRepairCost() const {
    return userData != nullptr ? userData->getInt("RepairCost") : 0;
}

void ItemInstance::setRepairCost(int32_t cost) {
    _userDataForWriting().putInt("RepairCost", cost);
}

CompoundTag& ItemInstance::_userDataForWriting() {
    if (userData == nullptr) {
        userData = std::make_unique<CompoundTag>();
        userData->setName("tag");
    }
    return *userData;
}
