/*
 * Places half slabs and sends each click one of two ways: mergesAt, which changes nothing, decides
 * whether it makes a double slab.
 */
#include "world/item/StoneSlabTileItem.h"

#include "world/entity/player/Player.h"
#include "world/item/PlayerPlacementContext.h"

StoneSlabTileItem::StoneSlabTileItem(int n) : TileItem(n) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& StoneSlabTileItem::getIcon(int aux, int frame, bool flag) const {
    const Tile* slab = Tile::tiles[kHalfSlab];
    return slab != nullptr ? slab->getTexture(2, aux) : TileItem::getIcon(aux, frame, flag);
}

bool StoneSlabTileItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face,
                              float clickX, float clickY, float clickZ) const {
    if (player.region == nullptr || stack.count == 0) {
        return false;
    }
    PlayerPlacementContext context(player);
    // TileItem::useOn would not reach the merge, as placeOn is not virtual. Other clicks go to
    // TileItem::useOn and not straight to placeOn, which keeps its adventure check and placement
    // report.
    if (!mergesAt(stack, context, x, y, z, face)) {
        return TileItem::useOn(stack, player, x, y, z, face, clickX, clickY, clickZ);
    }
    return placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ);
}

int StoneSlabTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}
