/*
 * Connects menu slots and data values to containers that live elsewhere. Writes through setSlot
 * and setData go straight into the container or tile entity, while broadcastChanges carries
 * furnace and brewing values the other way, to the listener, when they differ from those last
 * sent. setListener first gives a new listener the current values. The menus hold plain pointers,
 * so whatever they show must outlive them.
 */
#include "world/item/ContainerMenus.h"

#include "world/entity/player/Inventory.h"
#include "world/item/IContainerListener.h"
#include "world/item/container/Container.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

namespace {

// Stores a copy; an empty stack empties the slot.
void store(Container& container, int32_t slot, const ItemInstance& stack) {
    ItemInstance copy(stack);
    container.setItem(slot, stack.isNull() ? nullptr : &copy);
}

// -1 when not valid, else the item id, else the tile id.
int32_t fuelId(const ItemInstance& stack) {
    return stack.getId();
}

} // namespace

ContainerMenu::ContainerMenu(Player& player, Container& container, int32_t runId)
    : BaseContainerMenu(kContainer), container(&container), player(&player), runId(runId) {
    // Paired with stopOpen in the destructor, which uses both pointers again: player and container
    // must still exist when the menu is destroyed.
    container.startOpen(player);
}

ContainerMenu::~ContainerMenu() {
    container->stopOpen(*player);
}

std::vector<ItemInstance> ContainerMenu::getItems() {
    return container->getSlotCopies();
}

void ContainerMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    // A slot out of range is dropped without a word.
    if (slot >= 0 && slot < container->getContainerSize()) {
        store(*container, slot, stack);
    }
}

ItemInstance* ContainerMenu::getSlot(int32_t slot) {
    return container->getItem(slot);
}

ChestMenu::ChestMenu(Player& player, ChestTileEntity& chest)
    : ContainerMenu(player, chest, chest.runId), chest(&chest),
      pairedRunId(chest.getPaired() != nullptr ? chest.getPaired()->runId : -1) {}

void ChestMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    ContainerMenu::setSlot(slot, stack);
    chest->changed = true;
}

bool ChestMenu::isContainerId(int32_t id) const {
    // The -1 test keeps an unpaired chest from answering to id -1.
    return ContainerMenu::isContainerId(id) || (pairedRunId != -1 && id == pairedRunId);
}

std::vector<ItemInstance> InventoryMenu::getItems() {
    std::vector<ItemInstance> items;
    const int32_t size = inventory->getContainerSize();
    // One entry for each slot, so that position i in the list stays menu slot i. A size of 45
    // would give 36 entries.
    for (int32_t slot = kFirstSlot; slot < size; ++slot) {
        items.push_back(ItemInstance::fromPointer(inventory->getItem(slot)));
    }
    return items;
}

void InventoryMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    if (slot >= 0 && slot + kFirstSlot < inventory->getContainerSize()) {
        store(*inventory, slot + kFirstSlot, stack);
    }
}

ItemInstance* InventoryMenu::getSlot(int32_t slot) {
    // Without the test, slot -1 would reach inventory slot 8, one of the hot-bar links.
    return slot >= 0 ? inventory->getItem(slot + kFirstSlot) : nullptr;
}

FurnaceMenu::FurnaceMenu(Player& player, FurnaceTileEntity& furnace)
    : BaseContainerMenu(kFurnace), furnace(&furnace), runId(furnace.runId) {
    (void)player;
}

std::vector<ItemInstance> FurnaceMenu::getItems() {
    return furnace->getSlotCopies();
}

void FurnaceMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    store(*furnace, slot, stack);
}

ItemInstance* FurnaceMenu::getSlot(int32_t slot) {
    return furnace->getItem(slot);
}

void FurnaceMenu::setData(int32_t id, int32_t value) {
    ItemInstance& fuel = furnace->lastFuel;
    switch (id) {
    case 0: furnace->cookTime = value; break;
    case 1: furnace->burnTime = value; break;
    case 2: furnace->burnDuration = value; break;
    // The fuel's id and aux arrive as separate values, so each case rebuilds the stack around the
    // half it keeps: 263 under id 3, then 1 under id 4, makes charcoal.
    case 3: fuel = ItemInstance(value, 1, fuel.aux); break;
    case 4: fuel = ItemInstance(fuelId(fuel), 1, value); break;
    default: break;
    }
    furnace->changed = true;
}

void FurnaceMenu::setListener(IContainerListener* newListener) {
    BaseContainerMenu::setListener(newListener);
    if (listener == nullptr) {
        return;
    }
    const ItemInstance& fuel = furnace->lastFuel;
    // With no fuel, ids 3 and 4 go out as 0, so a new listener gets all five values.
    const bool burning = fuel.item != nullptr;
    listener->setContainerData(*this, 0, furnace->cookTime);
    listener->setContainerData(*this, 1, furnace->burnTime);
    listener->setContainerData(*this, 2, furnace->burnDuration);
    listener->setContainerData(*this, 3, burning ? fuelId(fuel) : 0);
    listener->setContainerData(*this, 4, burning ? fuel.aux : 0);
}

void FurnaceMenu::broadcastChanges() {
    // The base runs before the marks are cleared; the other way round, isSlotDirty would answer
    // false for every slot during it. The marks are cleared even when nobody listens.
    BaseContainerMenu::broadcastChanges();
    furnace->slotChanged.fill(false);
    if (listener == nullptr) {
        return;
    }
    const std::array<int32_t, 3> values = {furnace->cookTime, furnace->burnTime, furnace->burnDuration};
    const auto send = [this](int32_t id, int32_t value) {
        // Compared and recorded per id, so an unchanged value is sent once. lastData starts at 0
        // and setListener leaves it alone: a cook time of 50 at opening goes out there and again
        // at the first broadcast.
        int32_t& last = lastData[static_cast<size_t>(id)];
        if (value != last) {
            listener->setContainerData(*this, id, value);
            last = value;
        }
    };
    for (int32_t id = 0; id < 3; ++id) {
        send(id, values[static_cast<size_t>(id)]);
    }
    const ItemInstance& fuel = furnace->lastFuel;
    // When there is no fuel nothing is sent, and the last id and aux stay recorded.
    if (fuel.item != nullptr) {
        send(3, fuelId(fuel));
        send(4, fuel.aux);
    }
}

bool FurnaceMenu::isSlotDirty(int32_t slot) const {
    // The range is tested before the array is indexed; an unknown slot counts as unchanged.
    return slot >= 0 && slot < FurnaceTileEntity::kSlots && furnace->slotChanged[static_cast<size_t>(slot)];
}

BrewingStandMenu::BrewingStandMenu(Player& player, BrewingStandTileEntity& brewingStand)
    : BaseContainerMenu(kBrewingStand), brewingStand(&brewingStand), runId(brewingStand.runId) {
    (void)player;
}

std::vector<ItemInstance> BrewingStandMenu::getItems() {
    return brewingStand->getSlotCopies();
}

void BrewingStandMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    store(*brewingStand, slot, stack);
}

ItemInstance* BrewingStandMenu::getSlot(int32_t slot) {
    return brewingStand->getItem(slot);
}

void BrewingStandMenu::setData(int32_t id, int32_t value) {
    if (id == 0) {
        brewingStand->brewTime = value;
    }
    brewingStand->changed = true;
}

void BrewingStandMenu::setListener(IContainerListener* newListener) {
    BaseContainerMenu::setListener(newListener);
    if (listener != nullptr) {
        listener->setContainerData(*this, 0, brewingStand->brewTime);
    }
}

void BrewingStandMenu::broadcastChanges() {
    BaseContainerMenu::broadcastChanges();
    // Starts from 0, so a stand already brewing has its time sent again on the first broadcast,
    // then only on change.
    if (listener != nullptr && brewingStand->brewTime != lastBrewTime) {
        listener->setContainerData(*this, 0, brewingStand->brewTime);
        lastBrewTime = brewingStand->brewTime;
    }
}
