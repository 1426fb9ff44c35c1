/*
 * Gives snow layers their icon and passes clicks to the layered placement in the header.
 */
#include "world/item/TopSnowTileItem.h"

#include "world/entity/player/Player.h"
#include "world/item/PlayerPlacementContext.h"

TopSnowTileItem::TopSnowTileItem(int n) : TileItem(n) {
    maxDamage = 0;
    stackedByData = true;
}

const TextureUVSet& TopSnowTileItem::getIcon(int aux, int frame, bool flag) const {
    const Tile* snow = Tile::tiles[TopSnowTile::kId];
    return snow != nullptr ? snow->getTexture(2, aux) : TileItem::getIcon(aux, frame, flag);
}

bool TopSnowTileItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face,
                            float clickX, float clickY, float clickZ) const {
    if (player.region == nullptr) {
        return false;
    }
    PlayerPlacementContext context(player);
    // This override is needed because placeOn is not virtual: TileItem::useOn would call
    // TileItem::placeOn, and layers would not stack.
    return placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ);
}

// The aux value goes unchanged into the placement data of a new layer.
int TopSnowTileItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}
