/*
 * Lets the lily item target liquids and places the lily tile in the cell above the targeted water,
 * charging one item after the write.
 */
#include "world/item/WaterLilyTileItem.h"

#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/tile/WaterlilyTile.h"

WaterLilyTileItem::WaterLilyTileItem(int n) : TileItem(n) {}

bool WaterLilyTileItem::isLiquidClipItem(int) const {
    return true;
}

bool WaterLilyTileItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t, float, float,
                              float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    // Data 0 is a source; flowing water has other values. All checks come before the write, so a
    // refusal costs no item.
    if (&region.getMaterial(x, y, z) != Material::water || region.getData(x, y, z) != 0 ||
        region.getTile(x, y + 1, z) != 0) {
        return false;
    }
    region.setTileAndData(x, y + 1, z, FullTile(WaterlilyTile::kId, 0), 11);
    player.consumeItem(stack);
    return true;
}
