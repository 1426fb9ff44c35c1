/*
 * Turns a Tier into a sword's figures: the constructor fixes damage and durability, while repair
 * and enchant queries go back to the stored tier. Hits and mined tiles both wear the stack through
 * applyWear, which needs the mob that caused them.
 */
#include "world/item/WeaponItem.h"

#include "world/entity/Mob.h"
#include "world/item/DiggerItem.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr TileID kWeb = 30;

} // namespace

// A tier with damage 3 gives 4 + 3 = 7. The tier's uses are narrowed to int16_t, so they must stay
// within 32767.
WeaponItem::WeaponItem(int n, const Tier& tier) : Item(n), attackDamage(4 + tier.damage), tier(&tier) {
    maxStackSize = 1;
    maxDamage = static_cast<int16_t>(tier.uses);
}

float WeaponItem::getDestroySpeed(ItemInstance*, const Tile* tile) const {
    return tile != nullptr && tile->id == kWeb ? 15.0f : 1.5f;
}

bool WeaponItem::canDestroySpecial(const Tile* tile) const {
    return tile != nullptr && tile->id == kWeb;
}

int WeaponItem::getAttackDamage() const {
    return attackDamage;
}

void WeaponItem::hurtEnemy(ItemInstance& stack, Mob*, Mob* attacker) const {
    // Wear is charged to a mob, so a hit without an attacker leaves the stack as it was.
    if (attacker != nullptr) {
        stack.applyWear(1, *attacker);
    }
}

bool WeaponItem::mineBlock(ItemInstance& stack, TileID, int, int, int, Mob* miner) const {
    if (miner != nullptr) {
        stack.applyWear(2, *miner);
    }
    return true;
}

int WeaponItem::getMaxUseDuration() const {
    return 72000;
}

bool WeaponItem::isValidRepairItem(const ItemInstance&, const ItemInstance& repairItem) const {
    return tier->isRepairItem(repairItem);
}

int WeaponItem::getEnchantValue() const {
    return tier->enchantValue;
}

bool WeaponItem::isHandEquipped() const {
    return true;
}

void WeaponItem::getFormattedHoverText(std::string& out, const ItemInstance& stack) const {
    Item::getFormattedHoverText(out, stack);
    ToolItems::appendAttackDamageLine(out, stack, attackDamage);
}

int WeaponItem::getEnchantSlot() const {
    return 16;
}
