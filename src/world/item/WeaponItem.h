/*
 * Overrides the Item hooks for melee damage, digging, wear, repair and enchanting; both fields are
 * set at construction and the const overrides only read them.
 */
#pragma once

#include "world/item/Item.h"
#include "world/item/Tier.h"

#include <cstdint>

// The sword: 4 damage plus its tier's, worn 1 per hit and 2 per mined tile,
// and quick through cobwebs.
class WeaponItem : public Item {
public:
    WeaponItem(int n, const Tier& tier);

    float getDestroySpeed(ItemInstance* stack, const Tile* tile) const override;
    bool canDestroySpecial(const Tile* tile) const override;
    int getAttackDamage() const override;
    void hurtEnemy(ItemInstance& stack, Mob* target, Mob* attacker) const override;
    bool mineBlock(ItemInstance& stack, TileID tile, int x, int y, int z, Mob* miner) const override;
    int getMaxUseDuration() const override;
    bool isValidRepairItem(const ItemInstance& item, const ItemInstance& repairItem) const override;
    int getEnchantValue() const override;
    bool isHandEquipped() const override;
    void getFormattedHoverText(std::string& out, const ItemInstance& stack) const override;
    int getEnchantSlot() const override;

    // Already includes the base 4 and the tier's bonus; getAttackDamage and the hover text both
    // use it as it stands.
    int32_t attackDamage;
    // Borrowed, not owned: the Tier given to the constructor has to live as long as this item.
    const Tier* tier;
};
