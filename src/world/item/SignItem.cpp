/*
 * Places a sign beside the clicked face, standing on a top face and hung on a side, then opens its
 * text for editing. All checks come before the first change, so a refused use leaves both the
 * world and the stack as they were.
 */
#include "world/item/SignItem.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/SignTileEntity.h"

namespace {

constexpr TileID kStandingSign = 63;
constexpr TileID kWallSign = 68;

} // namespace

SignItem::SignItem(int n) : Item(n) {
    // The registry sets 16 once more after construction and so has the last word; change both
    // together.
    maxStackSize = 16;
}

bool SignItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                     float) const {
    // Face 0, the underside, can hold no sign; 1 is the top and 2 to 5 are the sides.
    if (face <= 0 || face > 5 || player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    if (!region.getMaterial(x, y, z).solid) {
        return false;
    }
    const TilePos target = TilePos(x, y, z).relative(face);
    const Tile* standing = Tile::tiles[kStandingSign];
    // The standing sign's rule decides for wall signs as well.
    if (standing == nullptr || !standing->mayPlace(region, target.x, target.y, target.z)) {
        return false;
    }
    FullTile sign(kWallSign, static_cast<uint8_t>(face));
    if (face == 1) {
        const float yaw = player.getRotation().y;
        // Turns the yaw into sixteenths of a circle: the 8 adds half a turn so the sign faces the
        // player, and the 0.5 rounds to the nearest step. Yaw 90 gives 4 + 8.5 = 12.5, so 12; yaw
        // 180 gives 16, which the mask wraps to 0.
        sign =
            FullTile(kStandingSign, static_cast<uint8_t>(Mth::floorToInt(yaw * 16.0f / 360.0f + 8.5f) & 15));
    }
    region.setTileAndData(target, sign, 11);
    TelemetryEvents::fireItemUsed(player, stack, TelemetryEvents::kUsePlanted);
    player.consumeItem(stack);
    // The tile entity can only be looked up once the sign is placed. If there is none, the sign
    // stays and is paid for, but no editor opens.
    if (auto* entity = TileEntity::as<SignTileEntity>(region.getTileEntity(target))) {
        player.openTextEdit(*entity);
    }
    return true;
}
