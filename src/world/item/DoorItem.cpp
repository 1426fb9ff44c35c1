/*
 * Turns a click on the top of a tile into a door two tiles high. useOn checks the click, picks the
 * door tile from the item's material and a direction from the player's yaw, then calls place,
 * which works from the region alone and needs no player. place looks at the tiles on both sides to
 * choose the hinge before it writes either half. Neighbour updates come last, when both halves
 * stand.
 */
#include "world/item/DoorItem.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

DoorItem::DoorItem(int n, const Material& material) : Item(n), material(&material) {}

bool DoorItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                     float) const {
    if (face != 1 || player.region == nullptr) {
        return false;
    }
    const Tile* door = Tile::tiles[material == Material::wood ? kWoodDoor : kIronDoor];
    if (door == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    if (!door->mayPlace(region, x, y + 1, z)) {
        return false;
    }
    // Quarter turns with an offset, wrapped to 0 to 3: yaw 90 gives 1 + 1.5 = 2.5, so 2; yaw -180
    // gives -0.5, which floors to -1 and wraps to 3.
    const int direction = Mth::floorToInt(player.yRot * 4.0f / 360.0f + 1.5f) & 3;
    place(region, x, y + 1, z, direction, *door);
    player.consumeItem(stack);
    return true;
}

void DoorItem::place(TileSource& region, int x, int y, int z, int direction, const Tile& door) {
    static constexpr int kSide[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const int dx = kSide[direction & 3][0];
    const int dz = kSide[direction & 3][1];
    const int leftSolid = int(region.isSolidBlockingTile(x - dx, y, z - dz)) +
                          int(region.isSolidBlockingTile(x - dx, y + 1, z - dz));
    const int rightSolid = int(region.isSolidBlockingTile(x + dx, y, z + dz)) +
                           int(region.isSolidBlockingTile(x + dx, y + 1, z + dz));
    const bool doorLeft =
        region.getTile(x - dx, y, z - dz) == door.id || region.getTile(x - dx, y + 1, z - dz) == door.id;
    const bool doorRight =
        region.getTile(x + dx, y, z + dz) == door.id || region.getTile(x + dx, y + 1, z + dz) == door.id;
    // Doors on both sides leave the choice to the solid counts: a wall two high on the right and
    // nothing on the left is 2 > 0, so the flag is set.
    const bool hinge = (doorLeft && !doorRight) || rightSolid > leftSolid;

    // The direction is written unmasked, so callers must pass 0 to 3; bit 8 is what sets the upper
    // half's data apart.
    region.setTileAndData(x, y, z, FullTile(door.id, static_cast<uint8_t>(direction)), kUpdateListeners);
    region.setTileAndData(x, y + 1, z, FullTile(door.id, static_cast<uint8_t>(8 + (hinge ? 1 : 0))),
                          kUpdateListeners);
    const LevelChunk* chunk = region.getChunk(x >> 4, z >> 4);
    if (!region.allowUnpopulatedChunks && chunk != nullptr &&
        chunk->getState() == ChunkState::PostProcessed) {
        region.updateNeighborsAt(TilePos(x, y, z));
        region.updateNeighborsAt(TilePos(x, y + 1, z));
    }
}
