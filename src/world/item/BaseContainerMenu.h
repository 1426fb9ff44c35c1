#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class IContainerListener;

// The model behind an open container screen, on the host and on clients: the
// slots of one thing as a numbered list of stacks, which the screen or the
// network sets, and one listener that hears what changed.
//
// Main thread only. A menu never owns what it shows; the opener keeps that
// alive while the menu exists.
class BaseContainerMenu {
public:
    // Menu types; the container-open message carries 2, 5 and 6.
    static constexpr uint8_t kContainer = 0;
    static constexpr uint8_t kFurnace = 2;
    static constexpr uint8_t kEnchanting = 4;
    static constexpr uint8_t kBrewingStand = 5;
    static constexpr uint8_t kAnvil = 6;

    explicit BaseContainerMenu(uint8_t type = kContainer) : type(type) {}
    virtual ~BaseContainerMenu() = default;
    BaseContainerMenu(const BaseContainerMenu&) = delete;
    BaseContainerMenu& operator=(const BaseContainerMenu&) = delete;

    // A copy of every slot, slot 0 first; empty slots as empty stacks.
    virtual std::vector<ItemInstance> getItems() { return {}; }
    // Stores a copy in the slot; slots the menu lacks are ignored.
    virtual void setSlot(int32_t slot, const ItemInstance& stack) {
        (void)slot;
        (void)stack;
    }
    // Null for a slot the menu does not have (and, where the menu's
    // container says so, for an empty one).
    virtual ItemInstance* getSlot(int32_t slot) {
        (void)slot;
        return nullptr;
    }
    // A data value from the other side.
    virtual void setData(int32_t id, int32_t value) {
        (void)id;
        (void)value;
    }
    // Not owned. A listener hears the whole content at once.
    virtual void setListener(IContainerListener* newListener);
    // Each slot changed since the last report, or the whole content when the
    // slot count changed; nothing without a listener.
    virtual void broadcastChanges();
    // Report this slot even when it looks unchanged.
    virtual bool isSlotDirty(int32_t slot) const {
        (void)slot;
        return false;
    }
    // Passed along with every report of the slot.
    virtual bool isSlotUnsynced(int32_t slot) const {
        (void)slot;
        return false;
    }
    // Whether the menu shows the tile entity of this run id.
    virtual bool isContainerId(int32_t runId) const {
        (void)runId;
        return false;
    }

    // The player's container id, -1 until the opener assigns it.
    int32_t containerId = -1;
    uint8_t type;
    IContainerListener* listener = nullptr;

protected:
    // The stacks last reported.
    std::vector<ItemInstance> lastSlots;
};
