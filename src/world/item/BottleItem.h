#pragma once

#include "world/item/Item.h"

// The glass bottle (id 374): used on still water it becomes a water bottle.
class BottleItem : public Item {
public:
    static constexpr int kPotionId = 373;

    BottleItem();

    // Always false, so that the use goes on to the held item's own use.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isLiquidClipItem(int aux) const override;
};
