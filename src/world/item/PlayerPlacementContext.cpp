/*
 * Gives tile-placing code one object to call, with each method a single forward to the player, its
 * region or its level and no checks added. The three references are bound once, at construction. A
 * context kept while the player moves to another region would go on using the old one, so make a
 * new one for each use.
 */
#include "world/item/PlayerPlacementContext.h"

#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

// Both pointers are dereferenced at once, so the caller must rule out a null region or level
// beforehand. The level is the one of the region, which keeps sounds and tile changes in the same
// place.
PlayerPlacementContext::PlayerPlacementContext(Player& player)
    : player(player), region(*player.region), level(*player.region->level) {}

TileID PlayerPlacementContext::getTile(const TilePos& pos) {
    return region.getTile(pos);
}

int PlayerPlacementContext::getData(const TilePos& pos) {
    return region.getData(pos);
}

bool PlayerPlacementContext::setTileAndData(const TilePos& pos, FullTile& tile, int flags) {
    return region.setTileAndData(pos, tile, flags);
}

bool PlayerPlacementContext::mayPlace(TileID id, const TilePos& pos, int8_t face, bool ignoreEntities) {
    // The player is passed as the placer, so the region can take it into account when it applies
    // the rules.
    return region.mayPlace(id, pos, face, &player, ignoreEntities);
}

bool PlayerPlacementContext::isUnobstructedByEntities(const AABB& box) {
    return region.isUnobstructedByEntities(box);
}

bool PlayerPlacementContext::setExtraData(const TilePos& pos, uint16_t value) {
    return region.setExtraData(pos, value);
}

int PlayerPlacementContext::getPlacementDataValue(const Tile& tile, const TilePos& pos, int8_t face,
                                                  float clickX, float clickY, float clickZ, int itemData) {
    return tile.getPlacementDataValue(player, pos.x, pos.y, pos.z, face, clickX, clickY, clickZ, itemData);
}

void PlayerPlacementContext::playSound(const std::string& name, float x, float y, float z, float volume,
                                       float pitch) {
    // The level expects the position before the name, the reverse of this method's own order.
    level.playSound(x, y, z, name, volume, pitch);
}

void PlayerPlacementContext::consumeItem(ItemInstance& stack) {
    player.consumeItem(stack);
}
