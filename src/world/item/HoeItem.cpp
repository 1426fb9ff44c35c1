/*
 * Turns a tile of id 2, 3 or 198 into tile 60 when the hoe is used on it, playing a sound and
 * wearing the tool.
 */
#include "world/item/HoeItem.h"

#include "world/entity/player/Player.h"
#include "world/item/DiggerItem.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr TileID kFarmland = 60;

} // namespace

HoeItem::HoeItem(int n, const Tier& tier) : Item(n), tier(tier) {
    maxStackSize = 1;
    maxDamage = static_cast<int16_t>(tier.uses);
}

bool HoeItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                    float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    const TileID id = region.getTile(x, y, z);
    const TileID above = region.getTile(x, y + 1, z);
    // Tile 0 must lie directly above, and face 0 is refused; a refusal comes before any sound or
    // wear.
    if (face == 0 || above != 0 || (id != 2 && id != 3 && id != 198)) {
        return false;
    }
    ToolItems::playTurnSound(region, Tile::tiles[kFarmland], x, y, z);
    // Wear is applied on client and server alike, whereas the tile is written just where the level
    // is not client-side.
    stack.applyWear(1, player);
    if (!region.level->isClientSide()) {
        region.setTileAndData(x, y, z, FullTile(kFarmland, 0), 11);
    }
    return true;
}

bool HoeItem::isHandEquipped() const {
    return true;
}

int HoeItem::getEnchantSlot() const {
    return 64;
}
