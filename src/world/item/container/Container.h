#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <string>
#include <vector>

class Player;

// Anything that holds item stacks in numbered slots: the player's
// inventory, chests, the villager's pack. The container menus drive it
// through this interface; who owns the stacks is the implementation's.
class Container {
public:
    virtual ~Container() = default;

    // The stack in the slot; null when empty or out of range.
    virtual ItemInstance* getItem(int32_t slot) = 0;
    virtual void setItem(int32_t slot, ItemInstance* stack) = 0;
    virtual void removeItem(int32_t slot, int32_t count) = 0;
    virtual std::string getName() const = 0;
    virtual int32_t getContainerSize() const = 0;
    virtual int32_t getMaxStackSize() const = 0;
    virtual void startOpen(Player&) {}
    virtual void stopOpen(Player&) {}
    // A copy of every slot, the empty stack for an empty one.
    virtual std::vector<ItemInstance> getSlotCopies();
    virtual std::vector<const ItemInstance*> getSlots();
    // The sum of the counts of every slot whose stack has this id.
    virtual int32_t getItemCount(int32_t id);
};
