#pragma once

#include "Core/Math/TilePos.h"
#include "world/item/BaseContainerMenu.h"

class Container;
class ChestTileEntity;
class Player;

// The menus of the containers a player opens at a tile.
//
// Stand-ins until the container menus are built: each shows its container's
// slots; none moves items, crafts or smelts.

// A menu over another's container (not owned; it must outlive the menu).
class ContainerMenu : public BaseContainerMenu {
public:
    ContainerMenu(uint8_t type, Container& container, int32_t runId = -1)
        : BaseContainerMenu(type), container(&container), runId(runId) {}

    bool isContainerId(int32_t id) const override { return runId != -1 && id == runId; }
    std::vector<ItemInstance> getItems() override;

    Container* container;
    // The tile entity's run id; -1 for none.
    int32_t runId;
};

class ChestMenu : public ContainerMenu {
public:
    ChestMenu(Player& player, ChestTileEntity& chest);
};

class FurnaceMenu : public ContainerMenu {
public:
    FurnaceMenu(Player& player, Container& furnace);
};

class BrewingStandMenu : public ContainerMenu {
public:
    BrewingStandMenu(Player& player, Container& brewingStand);
};

// The anvil's own three slots at a tile.
class AnvilMenu : public BaseContainerMenu {
public:
    static constexpr int32_t kSlots = 3;
    AnvilMenu(Player& player, const TilePos& pos);

    std::vector<ItemInstance> getItems() override { return std::vector<ItemInstance>(kSlots); }

    TilePos pos;
};
