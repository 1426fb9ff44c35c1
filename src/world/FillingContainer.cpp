/*
 * Each slot owns its stack: a write stores a clone, so the caller keeps its own item, and an index
 * outside the list reads as null and ignores writes.
 */
#include "world/FillingContainer.h"

#include "world/item/ItemInstance.h"

FillingContainer::FillingContainer(int32_t size) : items(static_cast<size_t>(size)) {}

FillingContainer::~FillingContainer() = default;

const ItemInstance* FillingContainer::getItem(int32_t slot) const {
    if (slot < 0 || slot >= getContainerSize()) {
        return nullptr;
    }
    return items[static_cast<size_t>(slot)].get();
}

void FillingContainer::setItem(int32_t slot, const ItemInstance* item) {
    if (slot < 0 || slot >= getContainerSize()) {
        return;
    }
    items[static_cast<size_t>(slot)] = ItemInstance::clone(item);
}
