#pragma once

#include "world/item/TileItem.h"

// The water lily's item form: the player's ray stops at liquids for it, and
// it sets a lily on the water source it points at.
class WaterLilyTileItem : public TileItem {
public:
    explicit WaterLilyTileItem(int n);

    bool isLiquidClipItem(int aux) const override;
    // On a water source with air above: a lily above it (flags 11) for one
    // item. False, placing nothing, anywhere else.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
};
