/*
 * Lights the tile next to the clicked face, trying a portal before plain fire. The sound plays on
 * both sides, but only the host changes tiles. The tool takes one point of wear on either path,
 * and also when the target is not air and nothing is lit.
 */
#include "world/item/FlintAndSteelItem.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/PortalTile.h"

namespace {

constexpr TileID kObsidian = 49;
constexpr TileID kFire = 51;

} // namespace

FlintAndSteelItem::FlintAndSteelItem(int n) : Item(n) {
    maxStackSize = 1;
    maxDamage = 64;
}

bool FlintAndSteelItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float,
                              float, float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    // A face outside 0 to 4 is treated as 5, so relative gets a valid face whatever was passed in.
    const TilePos target = TilePos(x, y, z).relative(face >= 0 && face <= 4 ? face : 5);
    if (region.getTile(target) == 0) {
        Level& level = *region.level;
        level.playSound(target.x + 0.5f, target.y + 0.5f, target.z + 0.5f, "fire.ignite", 1.0f,
                        level.random.nextFloat() * 0.4f + 0.8f);
        if (!level.isClientSide()) {
            const int dimension = region.dimension->id;
            // The cheap tests run first, because tryToLight changes the world when it succeeds. If
            // any of the three fails, ordinary fire is placed below.
            if (region.getTile(target.below()) == kObsidian && (dimension == 0 || dimension == 1) &&
                PortalTile::tryToLight(region, target.x, target.y, target.z)) {
                TelemetryEventPacket packet;
                packet.id = player.getOrCreateUniqueID();
                packet.type = TelemetryEventPacket::kPortalBuilt;
                packet.value = player.getDimensionId();
                player.sendNetworkPacket(packet);
                stack.applyWear(1, player);
                // Returning here keeps the fire from overwriting the new portal tile and the tool
                // from being worn twice.
                return true;
            }
            region.setTileAndData(target.x, target.y, target.z, FullTile(kFire, 0), 11);
        }
    }
    stack.applyWear(1, player);
    return true;
}

int FlintAndSteelItem::getEnchantSlot() const {
    return 256;
}
