#pragma once

#include "world/item/TileItem.h"

// The water lily's item form: the player's ray stops at liquids for it.
class WaterLilyTileItem : public TileItem {
public:
    explicit WaterLilyTileItem(int n);

    bool isLiquidClipItem(int aux) const override;
};
