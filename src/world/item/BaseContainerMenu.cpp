/*
 * Finds changed slots by comparing fresh copies with the stacks last reported. setListener takes
 * the first snapshot, and broadcastChanges compares against it and updates it as it reports.
 */
#include "world/item/BaseContainerMenu.h"

#include "world/item/IContainerListener.h"

namespace {

// Item type, count, aux or user data differ.
bool differs(const ItemInstance& a, const ItemInstance& b) {
    return a.item != b.item || a.count != b.count || a.aux != b.aux || !a.userDataEquals(b);
}

} // namespace

void BaseContainerMenu::setListener(IContainerListener* newListener) {
    listener = newListener;
    if (listener != nullptr) {
        lastSlots = getItems();
        listener->refreshContainer(*this, lastSlots);
    }
}

void BaseContainerMenu::broadcastChanges() {
    if (listener == nullptr) {
        return;
    }
    std::vector<ItemInstance> current = getItems();
    // Comparing slot by slot needs equal lengths, so a changed count starts over with a full
    // report.
    if (current.size() != lastSlots.size()) {
        lastSlots = std::move(current);
        listener->refreshContainer(*this, lastSlots);
        return;
    }
    for (size_t slot = 0; slot < current.size(); ++slot) {
        const auto index = static_cast<int32_t>(slot);
        if (!differs(current[slot], lastSlots[slot]) && !isSlotDirty(index)) {
            continue;
        }
        // Without this update the same change would be reported again on every later call.
        lastSlots[slot] = current[slot];
        listener->slotChanged(*this, index, current[slot], isSlotUnsynced(index));
    }
}
