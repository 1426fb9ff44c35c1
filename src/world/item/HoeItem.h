#pragma once

#include "world/item/Item.h"
#include "world/item/Tier.h"

// The hoe: tills grass, dirt and grass paths under air into farmland.
class HoeItem : public Item {
public:
    HoeItem(int n, const Tier& tier);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isHandEquipped() const override;
    int getEnchantSlot() const override;

    Tier tier;
};
