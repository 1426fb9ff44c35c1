/*
 * Fills one bottle per use, by swapping the last one in place or by taking one from the stack and
 * handing out a water bottle.
 */
#include "world/item/BottleItem.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"

namespace {

constexpr TileID kStillWater = 9;

} // namespace

BottleItem::BottleItem() : Item(118) {
    maxStackSize = 64;
}

bool BottleItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t, float, float,
                       float) const {
    if (player.region == nullptr || player.region->getTile(x, y, z) != kStillWater) {
        return false;
    }
    const bool creative = player.abilities.instabuild;
    // With no empty slot a larger stack stays unfilled. A single bottle needs no slot because it
    // is replaced where it is, and an instant builder goes on regardless.
    if (player.inventory.getEmptySlotsCount() <= 0 && stack.count != 1 && !creative) {
        return false;
    }
    ItemInstance water(kPotionId, 1, 0);
    if (!creative && stack.count <= 1) {
        // The last bottle becomes the water bottle in the hand.
        stack = water;
        return false;
    }
    if (!creative) {
        // At least two bottles are left at this point, so this cannot empty the stack.
        stack.remove(1);
    }
    // What the inventory cannot take falls to the ground.
    if (!player.inventory.add(water) && !water.isNull()) {
        player.drop(&water);
    }
    return false;
}

bool BottleItem::isLiquidClipItem(int aux) const {
    return aux == 0;
}
