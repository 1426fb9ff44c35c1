#pragma once

#include "world/entity/monster/Monster.h"
#include "world/item/ItemInstance.h"

#include <cstdint>

class TileSource;

// A monster that holds one item in its hand and may be given random armour
// and a weapon when it is spawned; the item in hand is saved as
// "ItemInHand".
//
// Used by the thread that ticks its level.
class HumanoidMonster : public Monster {
public:
    using Monster::Monster;

    // Entity operations.
    // Slots 0 to 3 are the armour slots; others are ignored.
    void setEquippedSlot(int32_t slot, const ItemInstance& item) override;
    // A single item of that id and aux.
    void setEquippedSlot(int32_t slot, int32_t itemId, int32_t aux) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // Mob::postInit, then equipForSpawn.
    void postInit() override;
    // Null while the hand is empty.
    const ItemInstance* getCarriedItem() const override;
    // After a player's hit: 5 (12 for a baby) plus 1 or 2 per armour piece.
    int32_t getExperienceReward() const override;

    virtual void setCarriedItem(const ItemInstance& item) { itemInHand = item; }
    // The kind's armour and weapon for a new spawn; nothing here.
    virtual void equipForSpawn() {}

    // Random armour by the difficulty and the local difficulty factor; each
    // piece may be enchanted on normal and hard.
    void _equipRandomArmor();
    // On normal and hard, with chance 0.25 x the local difficulty factor,
    // enchants the item in hand.
    void _enchantCarriedItem();

    ItemInstance itemInHand;

private:
    // Enchantments for a cost of 5 + (a draw mod 17).
    void _enchant(ItemInstance& stack);
};
