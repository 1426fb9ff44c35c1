/*
 * Stores a grid of owned stack copies in which an emptied cell becomes null, so readers need only
 * a null check.
 */
#include "world/item/crafting/CraftingContainer.h"

CraftingContainer::CraftingContainer(int32_t width, int32_t height)
    : width(width), height(height), items(static_cast<size_t>(width * height)) {}

ItemInstance* CraftingContainer::getItem(int32_t slot) {
    if (slot < 0 || slot >= getContainerSize()) {
        return nullptr;
    }
    return items[static_cast<size_t>(slot)].get();
}

void CraftingContainer::setItem(int32_t slot, ItemInstance* stack) {
    if (slot < 0 || slot >= getContainerSize()) {
        return;
    }
    auto& cell = items[static_cast<size_t>(slot)];
    if (stack == nullptr || stack->isNull()) {
        cell.reset();
    } else {
        // The new copy exists before the old stack is freed, so a cell's own stack may be passed
        // in.
        cell = std::make_unique<ItemInstance>(*stack);
    }
}

void CraftingContainer::setItem(int32_t slot, const ItemInstance& stack) {
    ItemInstance copy(stack);
    // The other overload takes a non-const pointer, so it gets a local copy and makes its own from
    // that.
    setItem(slot, &copy);
}

void CraftingContainer::removeItem(int32_t slot, int32_t count) {
    ItemInstance* stack = getItem(slot);
    if (stack == nullptr) {
        return;
    }
    stack->remove(count);
    if (stack->isNull()) {
        items[static_cast<size_t>(slot)].reset();
    }
}
