#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class IContainerListener;

// The menu of an open container, as a player holds it: its id in the
// player's container numbering, its kind, and the listener that hears its
// changes.
//
// Stand-in until the container menus are built: a menu shows its items and
// reports changed slots; it moves no items itself.
class BaseContainerMenu {
public:
    explicit BaseContainerMenu(uint8_t type = 0) : type(type) {}
    virtual ~BaseContainerMenu() = default;

    // Whether the menu shows the container whose tile entity has this run id.
    virtual bool isContainerId(int32_t runId) const {
        (void)runId;
        return false;
    }
    // A copy of every slot in order.
    virtual std::vector<ItemInstance> getItems() { return {}; }
    // Slots whose changes the menu keeps to itself.
    virtual bool isSlotUnsent(int32_t slot) const {
        (void)slot;
        return false;
    }

    // The listener (not owned) hears every item at once.
    void setListener(IContainerListener* newListener);
    // Each slot changed since the last look to the listener, or all of them
    // again when the slot count changed.
    void broadcastChanges();

    int32_t containerId = 0;
    // 0 chest, 2 furnace, 5 brewing stand, 6 anvil.
    uint8_t type;
    IContainerListener* listener = nullptr;

private:
    std::vector<ItemInstance> lastItems;
};
