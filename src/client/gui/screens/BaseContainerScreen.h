#pragma once

#include "client/gui/screens/Screen.h"
#include "world/item/BaseContainerMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

class Inventory;
class ItemInstance;

// The base of the classic screens that edit an open container (anvil,
// chest, furnace, brewing stand, enchanting table). The menu moves in at
// construction; `init` makes it the local player's open menu, which then
// owns it until `Player::closeContainer`. The base tick closes the
// container once the local player is dead or removed. A changed slot is
// reported with `sendSetSlot`, which callers use only on a client copy of a
// game hosted elsewhere.
//
// User-interface thread only.
class BaseContainerScreen : public Screen {
public:
    explicit BaseContainerScreen(std::unique_ptr<BaseContainerMenu> menu);
    ~BaseContainerScreen() override;

    using Screen::init;
    void init() override;
    void tick() override;

    // The open menu while the local player holds it; null otherwise.
    BaseContainerMenu* getMenu() const;
    // Sends ContainerSetSlotPacket with the menu's container id, whatever
    // the level.
    virtual void sendSetSlot(int32_t slot, const ItemInstance& item);
    // A changed slot: the menu takes it and, on a client copy only, the host
    // hears of it.
    void setMenuSlot(int32_t slot, const ItemInstance& item);
    // Whether the running level is a client copy (slot reports are due).
    bool isClientCopy() const;

    // Null, item-less and zero-count stacks hold nothing.
    static bool isEmptyStack(const ItemInstance* stack);
    // The inventory's slots past the hot-bar links that hold a stack, in
    // order, and their stacks.
    static void listInventoryStacks(Inventory& inventory, std::vector<const ItemInstance*>& stacks,
                                    std::vector<int32_t>& slots);

private:
    std::unique_ptr<BaseContainerMenu> ownedMenu;
    BaseContainerMenu* menu;
};
