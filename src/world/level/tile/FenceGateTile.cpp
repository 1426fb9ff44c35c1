/*
 * Packs a gate's direction and open state into its data: placement writes the direction, use
 * toggles the open bit and getAABB turns both into a box. directionOf serves placement and opening
 * alike, so the two agree on what a direction means.
 */
#include "world/level/tile/FenceGateTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

FenceGateTile::FenceGateTile(int id, int woodKind) : Tile(id, "planks", *Material::wood), woodKind(woodKind) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 21;
    tileKind = kTileKindFenceGate;
    texture = _getTextureUVCoordinateSet("planks", woodKind);
}

int FenceGateTile::directionOf(const Entity& mob) {
    // Floor and the mask wrap any yaw into 0 to 3: 90 gives floor(1.5) = 1, and -90 gives
    // floor(-0.5) = -1, which masks to 3.
    return Mth::floorToInt(mob.getRotation().y * 4.0f * 0.0027777778f + 0.5f) & 3;
}

bool FenceGateTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return region.getMaterial(x, y - 1, z).solid && Tile::mayPlace(region, x, y, z);
}

const AABB& FenceGateTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool selection,
                                   int) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    // The data is read from the region; the argument is ignored.
    const int data = region.getData(x, y, z);
    if (selection) {
        buffer = AABB(fx, fy, fz, fx + 1.0f, fy + 1.0f, fz + 1.0f);
    } else if ((data & 4) != 0) {
        buffer = AABB();
    } else if ((data & 1) != 0) {
        buffer = AABB(fx + 0.375f, fy, fz, fx + 0.625f, fy + 1.5f, fz + 1.0f);
    } else {
        buffer = AABB(fx, fy, fz + 0.375f, fx + 1.0f, fy + 1.5f, fz + 0.625f);
    }
    return buffer;
}

int FenceGateTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                         int) const {
    return directionOf(placer);
}

bool FenceGateTile::use(Player& player, int x, int y, int z) const {
    if (player.region == nullptr) {
        return true;
    }
    TileSource& region = *player.region;
    int data = region.getData(x, y, z);
    if ((data & 4) != 0) {
        // Closing clears bit 2 only, so the gate keeps the direction it was opened in.
        data &= ~4;
    } else {
        const int facing = directionOf(player);
        // A closed gate of direction 0 used by a player facing 2 matches, since (2 + 2) & 3 = 0,
        // and becomes 2 | 4 = 6. Facing 1 does not match and gives 0 | 4 = 4.
        data = (data & 3) == ((facing + 2) & 3) ? facing | 4 : data | 4;
    }
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data)), kUpdateAll);
    region.level->broadcastLevelEvent(1003, TilePos(x, y, z).center(), 0, nullptr);
    return true;
}
