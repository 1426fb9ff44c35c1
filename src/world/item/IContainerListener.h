#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class BaseContainerMenu;

// Hears what an open container menu shows: all of it at once, one slot, or
// one data value. Each answer is a no-op here.
class IContainerListener {
public:
    virtual ~IContainerListener() = default;

    virtual void refreshContainer(BaseContainerMenu& menu, const std::vector<ItemInstance>& items) {
        (void)menu;
        (void)items;
    }
    // `unsent`: the menu keeps this slot from its peers; a listener sends
    // nothing for it.
    virtual void slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item, bool unsent) {
        (void)menu;
        (void)slot;
        (void)item;
        (void)unsent;
    }
    virtual void setContainerData(BaseContainerMenu& menu, int32_t property, int32_t value) {
        (void)menu;
        (void)property;
        (void)value;
    }
};
