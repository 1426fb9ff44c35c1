/*
 * Hinges a trapdoor on one neighbouring tile and flips its open bit. The hinge bits set at
 * placement are read back by hingeSupport, so getPlacementDataValue, mayPlace and hingeSupport
 * must agree on which side each value means. use toggles whatever state it finds, while
 * setOpenState goes to a requested one; neighborChanged uses the latter to close the door.
 */
#include "world/level/tile/TrapDoorTile.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

TrapDoorTile::TrapDoorTile() : Tile(kId, "trapdoor", *Material::wood) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    translucency[this->id] = 0.8f;
    renderLayer = 4;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
}

bool TrapDoorTile::canHangOn(TileID id) {
    const Tile* tile = tiles[id];
    if (id == 0 || tile == nullptr) {
        return false;
    }
    // Slabs, glowstone and stairs are accepted below by id or render shape, even if they fail this
    // test.
    const bool solidBlocking =
        tile->material->blocksMotion && !tile->material->nonSolidBlocking && solid[id] != 0;
    return solidBlocking || id == 89 || id == 44 || id == 158 || tile->renderShape == 10;
}

TilePos TrapDoorTile::hingeSupport(const TilePos& pos, int data) {
    switch (data & 3) {
    case 0: return pos.neighbor(0, 0, 1);
    case 1: return pos.neighbor(0, 0, -1);
    case 2: return pos.neighbor(1, 0, 0);
    default: return pos.neighbor(-1, 0, 0);
    }
}

void TrapDoorTile::setOpenState(TileSource& region, int x, int y, int z, bool open) const {
    const int data = region.getData(x, y, z);
    // Leaving early avoids a needless write and a repeated door sound; past this point, flipping
    // the bit always gives the requested state.
    if (((data & 4) != 0) == open) {
        return;
    }
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data ^ 4)), kUpdateAll);
    region.level->broadcastLevelEvent(1003, TilePos(x, y, z).center(), 0, nullptr);
}

const AABB& TrapDoorTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    // The outer limits sit a hair inside the cell, so the box does not quite touch its borders.
    static constexpr float e = 0.00005f;
    static constexpr float f = 0.99995f;
    static constexpr float thin = 0.1875f;
    if ((data & 4) == 0) {
        buffer.set(e, e, e, f, thin, f);
        return buffer;
    }
    switch (data & 3) {
    // Open with hinge 0, the slab fills z from 0.8125 to 0.99995, against the support at z + 1.
    // Closed, the hinge bits make no difference.
    case 0: buffer.set(e, e, 1.0f - thin, f, f, f); break;
    case 1: buffer.set(e, e, e, f, f, thin); break;
    case 2: buffer.set(1.0f - thin, e, e, f, f, f); break;
    default: buffer.set(e, e, e, thin, f, f); break;
    }
    return buffer;
}

int TrapDoorTile::getPlacementDataValue(Entity&, int, int, int, int8_t face, float, float, float, int) const {
    switch (face) {
    // Face 3 looks towards +z, so its support is at z - 1, which is hinge 1. Face 2 shares the
    // default 0.
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return 0;
    }
}

bool TrapDoorTile::mayPlace(TileSource& region, int x, int y, int z, int8_t face) const {
    if (face < 2 || face > 5) {
        return false;
    }
    // Flipping the lowest bit gives the opposite face: face 2 becomes 3, and the tile at z + 1 is
    // tested, as hingeSupport does for data 0.
    return canHangOn(region.getTile(TilePos(x, y, z).relative(face ^ 1)));
}

bool TrapDoorTile::use(Player& player, int x, int y, int z) const {
    if (material == Material::metal || player.region == nullptr) {
        // Returning true reports the use as handled although nothing is toggled.
        return true;
    }
    TileSource& region = *player.region;
    const int data = region.getData(x, y, z);
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data ^ 4)), kUpdateAll);
    region.level->broadcastLevelEvent(1003, TilePos(x, y, z).center(), 0, nullptr);
    return true;
}

void TrapDoorTile::attack(Player& player, int x, int y, int z) const {
    // Hitting the trapdoor toggles it just as using it does.
    use(player, x, y, z);
}

void TrapDoorTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    if (region.level->isClientSide()) {
        return;
    }
    const TilePos pos(x, y, z);
    // The support is checked on every call, whichever neighbour changed, and comes before the
    // closing rule because a dropped trapdoor has no state left to set.
    if (!canHangOn(region.getTile(hingeSupport(pos, region.getData(pos))))) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        popResource(region, x, y, z, ItemInstance(kId, 1, 0));
        return;
    }
    const TileID neighbour = region.getTile(nx, ny, nz);
    const Tile* tile = tiles[neighbour];
    if (neighbour == 0 || (tile != nullptr && tile->isSignalSource())) {
        setOpenState(region, x, y, z, false);
    }
}
