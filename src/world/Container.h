#pragma once

#include <cstdint>

class ItemInstance;

// Anything that holds item stacks in numbered slots.
//
// Stand-in until the containers exist: the slots and their size, as the
// generators' loot needs them.
class Container {
public:
    virtual ~Container() = default;

    virtual int32_t getContainerSize() const = 0;
    // The stack in a slot; null for an empty slot or one out of range.
    virtual const ItemInstance* getItem(int32_t slot) const = 0;
    // Stores a copy in the slot (null empties it), replacing what it held;
    // nothing for a slot out of range.
    virtual void setItem(int32_t slot, const ItemInstance* item) = 0;
};
