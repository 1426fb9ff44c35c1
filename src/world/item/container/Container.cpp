/*
 * Default slot queries written only in terms of getContainerSize and getItem, so a container that
 * implements those two gets them without further code.
 */
#include "world/item/container/Container.h"

#include <algorithm>

std::vector<ItemInstance> Container::getSlotCopies() {
    std::vector<ItemInstance> copies;
    const int32_t size = getContainerSize();
    // A negative size is clamped first, since as size_t it would ask for an enormous reservation.
    copies.reserve(static_cast<size_t>(std::max(size, 0)));
    for (int32_t i = 0; i < size; ++i) {
        copies.push_back(ItemInstance::fromPointer(getItem(i)));
    }
    return copies;
}

std::vector<const ItemInstance*> Container::getSlots() {
    std::vector<const ItemInstance*> slots;
    for (int32_t i = 0; i < getContainerSize(); ++i) {
        // Empty slots stay in as null, so an index here equals the slot number; the stacks
        // themselves are not copied.
        slots.push_back(getItem(i));
    }
    return slots;
}

int32_t Container::getItemCount(int32_t id) {
    int32_t total = 0;
    for (int32_t i = 0; i < getContainerSize(); ++i) {
        if (const ItemInstance* stack = getItem(i); stack != nullptr && stack->getId() == id) {
            total += stack->count;
        }
    }
    return total;
}
