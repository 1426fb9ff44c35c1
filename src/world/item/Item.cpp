#include "world/item/Item.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Resources/I18n.h"

#include <cstdio>

std::array<Item*, Item::kItemCount> Item::items{};

Item::Item(int n) : id(static_cast<int16_t>(256 + n)) {
    KUBRIN_ASSERT(id >= 0 && id < kItemCount, "item id outside the item table");
    if (id < 0 || id >= kItemCount) {
        return;
    }
    Item*& slot = items[static_cast<size_t>(id)];
    if (slot != nullptr) {
        std::printf("Item conflict id @ %d! Id already used\n", id);
    }
    slot = this;
}

Item::~Item() = default;

void Item::teardownItems() {
    for (Item*& item : items) {
        delete item;
        item = nullptr;
    }
}

Item& Item::setCreativeCategory(int category) {
    creativeCategory = category;
    return *this;
}

Item& Item::setMaxDamage(int damage) {
    maxDamage = static_cast<int16_t>(damage);
    return *this;
}

Item& Item::setStackedByData(bool value) {
    stackedByData = value;
    return *this;
}

int Item::getMaxStackSize(const ItemInstance*) const {
    return maxStackSize;
}

const TextureUVSet& Item::getIcon(int, int, bool) const {
    return icon;
}

Item& Item::setIcon(const TextureUVSet& uv) {
    icon = uv;
    return *this;
}

bool Item::useOn(ItemInstance&, Player&, int, int, int, int8_t, float, float, float) const {
    return false;
}

int Item::getLevelDataForAuxValue(int) const {
    return 0;
}

bool Item::isStackedByData() const {
    return stackedByData;
}

int Item::getMaxDamage() const {
    return static_cast<uint16_t>(maxDamage);
}

bool Item::isLiquidClipItem(int) const {
    return false;
}

std::string Item::getName(const ItemInstance*) const {
    return I18n::get(descriptionId + ".name");
}

Item& Item::setDescriptionId(const std::string& name) {
    descriptionId = "item." + name;
    return *this;
}
