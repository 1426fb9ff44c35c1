#pragma once

#include "world/item/Item.h"

// The shears: quick on cobwebs, leaves and wool, and worn only by the tiles
// they cut.
class ShearsItem : public Item {
public:
    explicit ShearsItem(int n);

    float getDestroySpeed(ItemInstance* stack, const Tile* tile) const override;
    bool canDestroySpecial(const Tile* tile) const override;
    bool mineBlock(ItemInstance& stack, TileID tile, int x, int y, int z, Mob* miner) const override;
    int getEnchantSlot() const override;
};
