/*
 * Places a bed in two steps, after checking that both cells are free and supported. All checks
 * come before the first write, so a refused bed leaves the world and the stack unchanged.
 */
#include "world/item/BedItem.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"

namespace {

// The player's yaw turned by every vehicle it rides.
float _placerYaw(const Entity& player) {
    float yaw = player.yRot;
    for (const Entity* vehicle = player.riding; vehicle != nullptr; vehicle = vehicle->riding) {
        yaw += vehicle->yRot;
    }
    return yaw;
}

// Material objects are compared by address, so water and lava are refused even if they are marked
// replaceable.
bool _bedFits(TileSource& region, const TilePos& pos) {
    if (region.getTile(pos) == 0) {
        return true;
    }
    const Material& material = region.getMaterial(pos);
    return material.replaceable && &material != Material::water && &material != Material::lava;
}

} // namespace

BedItem::BedItem(int n) : Item(n) {}

bool BedItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                    float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    static constexpr int kHeadStep[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const TilePos foot = TilePos(x, y, z).relative(face);
    // Rounds to the nearest quarter turn. Yaw 90 gives floor(1.5) = 1, a head step of -1 in x; yaw
    // -90 gives floor(-0.5) = -1, which the mask turns into 3, a step of +1 in x.
    const int direction = Mth::floorToInt(_placerYaw(player) * 4.0f / 360.0f + 0.5f) & 3;
    const TilePos head(foot.x + kHeadStep[direction][0], foot.y, foot.z + kHeadStep[direction][1]);
    if (!_bedFits(region, foot) || !_bedFits(region, head)) {
        return false;
    }
    if (!region.isSolidBlockingTile(foot.below()) || !region.isSolidBlockingTile(head.below())) {
        return false;
    }
    FullTile footTile(kBed, static_cast<uint8_t>(direction));
    region.setTileAndData(foot, footTile, 11);
    // The foot is read back first, so that no head is placed alone when the foot did not take.
    if (region.getTile(foot) == kBed) {
        // Adding 8 marks the head half and leaves the direction in the low two bits.
        FullTile headTile(kBed, static_cast<uint8_t>(direction + 8));
        region.setTileAndData(head, headTile, 11);
    }
    player.consumeItem(stack);
    return true;
}
