#include "world/item/WaterLilyTileItem.h"

WaterLilyTileItem::WaterLilyTileItem(int n) : TileItem(n) {}

bool WaterLilyTileItem::isLiquidClipItem(int) const {
    return true;
}
