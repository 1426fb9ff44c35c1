/*
 * Slot numbers below 9 mean hot-bar entries, whose links hold the index of a real slot or -1, and
 * numbers from 9 up mean the real slots themselves. Adding passes the checks here before
 * FillingContainer does the storing, while clearing has to keep links and items in step.
 */
#include "world/entity/player/Inventory.h"

#include "world/entity/player/Player.h"

#include <algorithm>
#include <array>

namespace {

struct DefaultStack {
    int32_t id;
    int32_t aux;
};

// Stone, cobblestone, dirt, oak and spruce planks, torch, brick stairs,
// cobblestone wall, sapling.
constexpr std::array<DefaultStack, 9> kCreativeDefaults{
    {{1, 0}, {4, 0}, {3, 0}, {5, 0}, {5, 1}, {50, 0}, {108, 0}, {139, 0}, {6, 0}}};
constexpr int32_t kCreativeDefaultCount = 5;

} // namespace

Inventory::Inventory(Player* owner) : FillingContainer(owner, kLinkCount, kLinkCount) {}

bool Inventory::add(ItemInstance& stack) {
    if (isCreative() || (player != nullptr && player->remoteInventory)) {
        return true;
    }
    // A free slot in the reserve is refused unless the stack can merge; a negative findFreeSlot
    // passes, leaving the answer to the base class.
    if (findStackableSlot(stack) < 0 && findFreeSlot() >= kFirstReserveSlot) {
        return false;
    }
    return FillingContainer::add(stack);
}

bool Inventory::canAdd(const ItemInstance* stack) {
    if (isCreative()) {
        return true;
    }
    const bool merges = stack != nullptr && findStackableSlot(*stack) >= 0;
    const int32_t free = findFreeSlot();
    if (!merges && free >= kFirstReserveSlot) {
        return false;
    }
    return _isEmpty(stack) || merges || free >= 0;
}

void Inventory::clearSlot(int32_t slot) {
    if (slot < 0) {
        return;
    }
    // With links[0] at 45, clearing slot 0 frees items[45] and sets the link to -1. The range
    // check keeps an unset link from being used as an index.
    if (slot < _linkCount()) {
        const int32_t linked = links[static_cast<size_t>(slot)];
        if (linked >= _linkCount() && linked < getContainerSize()) {
            items[static_cast<size_t>(linked)].reset();
        }
        links[static_cast<size_t>(slot)] = -1;
        return;
    }
    if (slot >= getContainerSize()) {
        return;
    }
    // The link goes too, or the hot bar would still point at the emptied slot.
    if (const int32_t link = getLinkForSlot(slot); link >= 0) {
        links[static_cast<size_t>(link)] = -1;
    }
    items[static_cast<size_t>(slot)].reset();
}

void Inventory::doDrop(ItemInstance* stack, bool randomly) {
    if (player != nullptr) {
        player->dropItem(stack, randomly);
    }
}

void Inventory::setContainerSize(int32_t n) {
    // A negative size would turn into a huge size_t.
    items.resize(static_cast<size_t>(std::max(n, 0)));
}

void Inventory::setupDefault() {
    clearInventory(kEntries);
    if (!isCreative()) {
        for (int32_t i = 0; i < _linkCount(); ++i) {
            items[static_cast<size_t>(i)].reset();
        }
        return;
    }
    for (size_t i = 0; i < kCreativeDefaults.size(); ++i) {
        // Entry 0 lands in slot 45 and entry 8 in slot 53, the last of the 54.
        const int32_t slot = kFirstReserveSlot + static_cast<int32_t>(i);
        items[static_cast<size_t>(slot)] =
            std::make_unique<ItemInstance>(kCreativeDefaults[i].id, 1, kCreativeDefaults[i].aux);
        linkSlot(static_cast<int32_t>(i), slot);
    }
    for (const std::unique_ptr<ItemInstance>& stack : items) {
        if (stack != nullptr) {
            stack->count = kCreativeDefaultCount;
        }
    }
}

bool Inventory::removeItemInstance(const ItemInstance* stack) {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        // Compared by address, so an equal stack in another slot is left alone.
        if (items[static_cast<size_t>(i)].get() == stack) {
            clearSlot(i);
            return true;
        }
    }
    return false;
}
