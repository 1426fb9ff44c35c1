#pragma once

#include "Core/Math/TilePos.h"
#include "world/item/BaseContainerMenu.h"

#include <string>

class Player;

// The anvil's menu: an input (slot 0), a material (1) and the result (2)
// with its price in levels. It repairs a damageable item with its repair
// material, combines two items of one damageable type, applies an enchanted
// book and renames; prices of 40 and more are refused unless the player
// builds instantly (a rename alone costs at most 39). Every result carries
// "RepairCost" 2r + 1 over the larger prior penalty r, saturated at the
// int's maximum.
//
// Reads no world; hands input and material back to the player when it goes
// on the host.
class AnvilMenu : public BaseContainerMenu {
public:
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kInput = 0;
    static constexpr int32_t kMaterial = 1;
    static constexpr int32_t kResult = 2;
    static constexpr int32_t kTooExpensive = 40;
    static constexpr int kEnchantedBookId = 403;

    // Not owned: the player outlives the menu.
    AnvilMenu(Player& player, const TilePos& pos);
    ~AnvilMenu() override;

    std::vector<ItemInstance> getItems() override;
    // 0 takes the input's name as the typed one, then prices; 1 prices; 2
    // only stores.
    void setSlot(int32_t slot, const ItemInstance& stack) override;
    ItemInstance* getSlot(int32_t slot) override;
    // Id 0 sets the cost.
    void setData(int32_t id, int32_t value) override;
    // Then the cost once as data 0. Later cost changes are not sent: each
    // side prices for itself.
    void setListener(IContainerListener* newListener) override;
    bool isContainerId(int32_t) const override { return true; }

    // The typed name: empty removes a custom name.
    void setItemName(const std::string& name);
    // The player may take the result: it builds instantly or has the levels,
    // and there is a result that costs something.
    bool mayPickupResult() const;
    // Recomputes result, cost and materialCount.
    void createResult();

    ItemInstance input;
    ItemInstance material;
    ItemInstance result;
    TilePos pos;
    Player* player;
    int32_t cost = 0;
    // Items of the material stack that taking the result uses.
    int32_t materialCount = 0;
    std::string itemName;
};
