#pragma once

#include "world/item/Item.h"

// Flint and steel (id 259): lights the air beside the clicked face, or a
// nether portal in an obsidian frame; worn by every use.
class FlintAndSteelItem : public Item {
public:
    explicit FlintAndSteelItem(int n);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getEnchantSlot() const override;
};
