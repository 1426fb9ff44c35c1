/*
 * Sets up a bush that takes its picture from the second "tallgrass" texture and yields no ordinary
 * resource. Breaking it with shears in hand pops the bush itself; other breaks go to the base
 * handling.
 */
#include "world/level/tile/DeadBush.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

DeadBush::DeadBush() : BushTile(32, "tallgrass", *Material::replaceablePlant) {
    texture = _getTextureUVCoordinateSet("tallgrass", 1);
    renderLayer = 0;
    renderShape = 65;
}

int DeadBush::getResource(Random&, int, int) const {
    return -1;
}

void DeadBush::playerDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.region != nullptr && !player.region->level->isClientSide() && _isHolding(player, kShearsId)) {
        popResource(*player.region, x, y, z, ItemInstance(id, 1, data));
        // Returning here keeps the base handling from running on top of the shears drop.
        return;
    }
    Tile::playerDestroy(player, x, y, z, data);
}

bool DeadBush::canStandOn(TileID below) const {
    return below == 12 || below == 172 || below == 159 || below == 243;
}
