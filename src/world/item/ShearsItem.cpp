/*
 * Chooses digging speed and wear by tile id, from two separate lists.
 */
#include "world/item/ShearsItem.h"

#include "world/entity/Mob.h"
#include "world/item/DiggerItem.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

ShearsItem::ShearsItem(int n) : Item(n) {}

float ShearsItem::getDestroySpeed(ItemInstance* stack, const Tile* tile) const {
    const float multiplier = DiggerItem::getEfficiencyMultiplier(stack);
    if (tile == nullptr) {
        return 1.0f;
    }
    switch (tile->id) {
    case 30:
    case 18:
    // The enchantment multiplier counts only for the listed tiles: a multiplier of 2 gives 30 here
    // and 10 for tile 35, while other tiles stay at 1.
    case 161: return multiplier * 15.0f;
    case 35: return multiplier * 5.0f;
    default: return 1.0f;
    }
}

bool ShearsItem::canDestroySpecial(const Tile* tile) const {
    return tile != nullptr && tile->id == 30;
}

bool ShearsItem::mineBlock(ItemInstance& stack, TileID tile, int, int, int, Mob* miner) const {
    switch (tile) {
    case 18:
    case 161:
    case 30:
    case 31:
    case 175:
    case 106:
        if (miner != nullptr) {
            // This list is not the one for speed: tile 35 is cut quickly without wear, and 31, 175
            // and 106 cost wear at normal speed. Without a miner there is no wear, but the result
            // is still true.
            stack.applyWear(1, *miner);
        }
        return true;
    default: return false;
    }
}

int ShearsItem::getEnchantSlot() const {
    return 128;
}
