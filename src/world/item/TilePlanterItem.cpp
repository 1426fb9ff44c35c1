/*
 * Plants one fixed tile from an item whose own id differs from the tile's. useOn borrows
 * TileItem's choice of target, then tests entities, placement rules and the write in that order,
 * and a failure at any of them ends the click before sound, reports or cost.
 */
#include "world/item/TilePlanterItem.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemInstance.h"
#include "world/item/TileItem.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

TilePlanterItem::TilePlanterItem(int n, const Tile& tile) : Item(n), tileId(tile.id) {}

bool TilePlanterItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face,
                            float clickX, float clickY, float clickZ) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    // The face goes in by reference and becomes 1 when the clicked tile is built over; the rules
    // and the data value below must see the changed face.
    const TilePos target = TileItem::placementTarget(region, TilePos(x, y, z), face);
    if (stack.count == 0) {
        return false;
    }
    const Tile* tile = Tile::tiles[tileId];
    if (tile == nullptr) {
        return true;
    }
    AABB buffer;
    const AABB& box = tile->getAABB(region, target.x, target.y, target.z, buffer, 0, false, 0);
    // A tile with an empty box skips the entity test, so it can be planted where an entity stands.
    if (!box.empty && !region.isUnobstructedByEntities(box)) {
        return true;
    }
    if (!region.mayPlace(tileId, target, face, &player, false)) {
        return true;
    }
    const int data = tile->getPlacementDataValue(player, target.x, target.y, target.z, face, clickX, clickY,
                                                 clickZ, stack.aux);
    FullTile placed(tileId, static_cast<uint8_t>(data));
    if (!region.setTileAndData(target, placed, 11)) {
        return true;
    }
    const Tile::SoundType& sound = *tile->soundType;
    region.level->playSound(target.x + 0.5f, target.y + 0.5f, target.z + 0.5f, sound.stepSound,
                            (sound.volume + 1.0f) * 0.5f, sound.pitch * 0.8f);
    // Both reports go out before consumeItem, while the stack still holds the item that was
    // planted.
    TelemetryEvents::fireItemUsed(player, stack, TelemetryEvents::kUsePlanted);
    TelemetryEvents::fireBlockPlaced(player, placed);
    player.consumeItem(stack);
    return true;
}

bool TilePlanterItem::isEmissive(int) const {
    return Tile::lightEmission[tileId] > 0;
}
