#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class BaseContainerMenu;

// Hears what an open container menu shows: all of it at once, one slot, or
// one progress value.
class IContainerListener {
public:
    virtual ~IContainerListener() = default;

    virtual void refreshContainer(BaseContainerMenu& menu, const std::vector<ItemInstance>& items) = 0;
    // `unsent`: the menu keeps this slot from its peers.
    virtual void slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item,
                             bool unsent) = 0;
    virtual void setContainerData(BaseContainerMenu& menu, int32_t property, int32_t value) = 0;
};
