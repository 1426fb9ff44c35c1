/*
 * Holds eight owned stacks and calls its listeners after setItem, removeItem or addItem changes
 * them. addItem merges into held stacks directly and hands the remainder to setItem when it meets
 * an empty slot, so either way one call notifies at most once.
 */
#include "world/item/container/SimpleContainer.h"

#include "world/item/Item.h"
#include "world/item/container/ContainerChangeListener.h"

#include <algorithm>
#include <cassert>

ItemInstance* SimpleContainer::getItem(int32_t slot) {
    return slot >= 0 && slot < kSize ? items[static_cast<size_t>(slot)].get() : nullptr;
}

void SimpleContainer::setItem(int32_t slot, ItemInstance* stack) {
    assert(slot >= 0 && slot < kSize);
    // The copy is made before the old stack is freed, so passing a slot's own stack back in works.
    std::unique_ptr<ItemInstance> held = ItemInstance::clone(stack);
    if (held != nullptr && held->count > kMaxStackSize) {
        held->count = kMaxStackSize;
    }
    items[static_cast<size_t>(slot)] = std::move(held);
    _setChanged();
}

void SimpleContainer::removeItem(int32_t slot, int32_t count) {
    assert(slot >= 0 && slot < kSize);
    std::unique_ptr<ItemInstance>& stack = items[static_cast<size_t>(slot)];
    if (stack == nullptr) {
        return;
    }
    // Taking the full count or more frees the slot, so no stack with count 0 is left by this path.
    if (count < stack->count) {
        stack->count = static_cast<uint8_t>(stack->count - count);
    } else {
        stack.reset();
    }
    _setChanged();
}

void SimpleContainer::clearSlot(int32_t slot) {
    assert(slot >= 0 && slot < kSize);
    items[static_cast<size_t>(slot)].reset();
}

std::unique_ptr<ItemInstance> SimpleContainer::addItem(const ItemInstance& stack) {
    if (stack.item == nullptr) {
        return nullptr;
    }
    auto rest = std::make_unique<ItemInstance>(*stack.item, stack.count, stack.aux);
    const int32_t startCount = rest->count;
    for (int32_t i = 0; i < kSize; ++i) {
        ItemInstance* held = items[static_cast<size_t>(i)].get();
        if (held == nullptr) {
            // setItem notifies, which also covers any merges made in earlier slots.
            setItem(i, rest.get());
            return nullptr;
        }
        if (held->item != rest->item) {
            continue;
        }
        // A slot holding 60 of an item that stacks to 64 has room for 4; of 10 offered, 6 go on to
        // the next slot.
        const int32_t room = std::min(kMaxStackSize, held->getMaxStackSize()) - held->count;
        const int32_t moved = std::min(static_cast<int32_t>(rest->count), room);
        if (moved <= 0) {
            continue;
        }
        held->count = static_cast<uint8_t>(held->count + moved);
        rest->count = static_cast<uint8_t>(rest->count - moved);
        if (rest->count == 0) {
            _setChanged();
            return nullptr;
        }
    }
    // Reached when no slot could take the rest; listeners are told only if some of it was merged.
    if (rest->count != startCount) {
        _setChanged();
    }
    return rest;
}

void SimpleContainer::_setChanged() {
    // Listeners are called in the set's pointer order, not in the order they were added.
    for (ContainerChangeListener* listener : listeners) {
        listener->containerChanged(*this);
    }
}
