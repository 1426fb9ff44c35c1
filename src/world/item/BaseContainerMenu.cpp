#include "world/item/BaseContainerMenu.h"

#include "world/item/IContainerListener.h"

void BaseContainerMenu::setListener(IContainerListener* newListener) {
    listener = newListener;
    lastItems = getItems();
    if (listener != nullptr) {
        listener->refreshContainer(*this, lastItems);
    }
}

void BaseContainerMenu::broadcastChanges() {
    std::vector<ItemInstance> items = getItems();
    if (items.size() != lastItems.size()) {
        lastItems = std::move(items);
        if (listener != nullptr) {
            listener->refreshContainer(*this, lastItems);
        }
        return;
    }
    for (size_t slot = 0; slot < items.size(); ++slot) {
        if (ItemInstance::matches(&items[slot], &lastItems[slot])) {
            continue;
        }
        lastItems[slot] = items[slot];
        if (listener != nullptr) {
            const auto index = static_cast<int32_t>(slot);
            listener->slotChanged(*this, index, items[slot], isSlotUnsent(index));
        }
    }
}
