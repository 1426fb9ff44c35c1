#pragma once

#include "world/item/Item.h"

// Seeds: planted on the top of their soil under air as their crop.
class SeedItem : public Item {
public:
    SeedItem(int n, TileID crop, TileID soil);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isSeed() const override;

    TileID crop;
    TileID soil;
};
