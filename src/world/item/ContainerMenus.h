#pragma once

#include "world/item/AnvilMenu.h"
#include "world/item/BaseContainerMenu.h"

#include <array>

class BrewingStandTileEntity;
class ChestTileEntity;
class Container;
class FurnaceTileEntity;
class Inventory;
class Player;

// The menus over a container of someone else's: a chest, the player's own
// inventory, a furnace, a brewing stand. None owns what it shows.

// A container's slots 0 to size - 1 (menu type 0). Opens the container for
// the player while it exists.
class ContainerMenu : public BaseContainerMenu {
public:
    // `runId`: the run id of the tile entity that owns the container, -1 for
    // none.
    ContainerMenu(Player& player, Container& container, int32_t runId);
    ~ContainerMenu() override;

    std::vector<ItemInstance> getItems() override;
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;
    bool isContainerId(int32_t id) const override { return runId != -1 && id == runId; }

    Container* container;
    Player* player;
    int32_t runId;
};

// A chest's (or a double chest's) container. A set slot marks the chest
// changed; both halves of a large chest are its tile entities.
class ChestMenu : public ContainerMenu {
public:
    ChestMenu(Player& player, ChestTileEntity& chest);

    void setSlot(int32_t slot, const ItemInstance& stack) override;
    bool isContainerId(int32_t id) const override;

    ChestTileEntity* chest;
    // The paired half's run id when the menu was made, -1 for none.
    int32_t pairedRunId;
};

// The player's inventory past its nine hot-bar links: menu slot i is
// inventory slot i + 9. Shows no tile entity.
class InventoryMenu : public BaseContainerMenu {
public:
    static constexpr int32_t kFirstSlot = 9;

    explicit InventoryMenu(Inventory& inventory) : inventory(&inventory) {}

    std::vector<ItemInstance> getItems() override;
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;

    Inventory* inventory;
};

// A furnace's input, fuel and result, and five data values: 0 cook time,
// 1 burn time, 2 burn duration, 3 and 4 the id and aux of the fuel burning.
class FurnaceMenu : public BaseContainerMenu {
public:
    static constexpr int32_t kDataCount = 5;

    FurnaceMenu(Player& player, FurnaceTileEntity& furnace);

    std::vector<ItemInstance> getItems() override;
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;
    void setData(int32_t id, int32_t value) override;
    // Then every data value once, unrecorded.
    void setListener(IContainerListener* newListener) override;
    // Then clears the furnace's slot marks and sends the data values that
    // changed.
    void broadcastChanges() override;
    // The furnace marked the slot changed.
    bool isSlotDirty(int32_t slot) const override;
    bool isContainerId(int32_t id) const override { return id == runId; }

    FurnaceTileEntity* furnace;
    int32_t runId;
    std::array<int32_t, kDataCount> lastData{};
};

// A brewing stand's slots and its brew time as data 0.
class BrewingStandMenu : public BaseContainerMenu {
public:
    BrewingStandMenu(Player& player, BrewingStandTileEntity& brewingStand);

    std::vector<ItemInstance> getItems() override;
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;
    // Id 0 sets the brew time; every id marks the stand changed.
    void setData(int32_t id, int32_t value) override;
    void setListener(IContainerListener* newListener) override;
    void broadcastChanges() override;
    bool isContainerId(int32_t id) const override { return id == runId; }

    BrewingStandTileEntity* brewingStand;
    int32_t runId;
    int32_t lastBrewTime = 0;
};
