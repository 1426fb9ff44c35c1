#pragma once

#include "Core/Math/TilePos.h"
#include "world/item/BaseContainerMenu.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <array>
#include <string>

class EnchantingTableEntity;
class Player;

// One option of the enchanting table: its price in levels (-1 for none) and
// the enchantments it gives.
struct EnchantOption {
    int32_t cost = -1;
    ItemEnchantSet enchantments{-1};
};

// The enchanting table's menu: the item (slot 0) and the fuel (slot 1), and
// three options drawn from the bookshelves around the table and the player's
// enchantment seed. Option i takes i + 1 fuel items. The draws all come from
// the shared enchanting generator, which the menu seeds, so one seed, item
// and bookshelf count always give the same options and names.
//
// Hands both slots back to the player when it goes on the host.
class EnchantingMenu : public BaseContainerMenu {
public:
    static constexpr int32_t kItem = 0;
    static constexpr int32_t kFuel = 1;
    static constexpr int32_t kOptions = 3;

    // Not owned: the player outlives the menu.
    EnchantingMenu(Player& player, const EnchantingTableEntity& table);
    EnchantingMenu(Player& player, const TilePos& pos);
    ~EnchantingMenu() override;

    std::vector<ItemInstance> getItems() override;
    // Setting the item recomputes the options.
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;
    bool isContainerId(int32_t) const override { return true; }

    // Every option at cost -1, no enchantments.
    void _resetOptions();
    void _updateOptions();
    // The fuel holds more than i items (up to 3), the option has a cost and
    // the player the levels.
    bool isOptionAvailable(int32_t i) const;
    // Applies option i without testing it (ask isOptionAvailable first);
    // gives the player a new enchantment seed.
    void enchant(int32_t i);

    std::array<ItemInstance, 2> slots;
    std::array<EnchantOption, kOptions> options;
    std::array<std::string, kOptions> names;
    TilePos pos;
    Player* player;
};
