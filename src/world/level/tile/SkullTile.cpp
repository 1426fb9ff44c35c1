/*
 * Shapes, places and drops skulls. The drop hangs on the order of removal: playerWillDestroy may
 * first set bit 3 in the placed tile's data, then onRemove reads that bit and the tile entity's
 * kind and pops the item. spawnResources stays empty so that breaking a skull does not drop a
 * second one.
 */
#include "world/level/tile/SkullTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <array>

SkullTile::SkullTile() : EntityTile(kId, *Material::decoration) {
    setVisualShape(0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.75f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderShape = -1;
    tileEntityType = SkullTileEntity::kType;
}

const std::string& SkullTile::getTypeName(int type) {
    static const std::array<std::string, 5> kNames = {"skeleton", "wither", "zombie", "char", "creeper"};
    // The range test guards the array index, so 5 or -1 gives the first name.
    return type >= 0 && type < 5 ? kNames[static_cast<size_t>(type)] : kNames[0];
}

const AABB& SkullTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    // The mask drops the no-drop bit, so a marked skull keeps its shape: data 10 is handled as 2.
    // Wall skulls sit a quarter higher and against their wall.
    switch (data & 7) {
    case 2: buffer.set(0.25f, 0.25f, 0.5f, 0.75f, 0.75f, 1.0f); break;
    case 3: buffer.set(0.25f, 0.25f, 0.0f, 0.75f, 0.75f, 0.5f); break;
    case 4: buffer.set(0.5f, 0.25f, 0.25f, 1.0f, 0.75f, 0.75f); break;
    case 5: buffer.set(0.0f, 0.25f, 0.25f, 0.5f, 0.75f, 0.75f); break;
    default: buffer.set(0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.75f); break;
    }
    return buffer;
}

const TextureUVSet& SkullTile::getTexture(int8_t face, int data) const {
    const Tile* soulSand = tiles[88];
    // Falls back to the tile's own texture when no tile is registered under 88.
    return soulSand != nullptr ? soulSand->getTexture(face, data) : texture;
}

const AABB& SkullTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool picking,
                               int) const {
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    AABB shape;
    buffer = getVisualShape(region, x, y, z, shape)
                 .move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

bool SkullTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return Tile::mayPlace(region, x, y, z) && region.isTopSolidBlocking(TilePos(x, y - 1, z));
}

FullTile SkullTile::playerWillDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.abilities.instabuild && player.region != nullptr) {
        // The mark has to be in the region before the tile goes, because onRemove reads it from
        // there. The other data bits are kept.
        player.region->setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data | 8)),
                                      kUpdateListeners);
    }
    return FullTile::AIR;
}

void SkullTile::onRemove(TileSource& region, int x, int y, int z) const {
    if (region.level->isClientSide() || (region.getData(x, y, z) & 8) != 0) {
        return;
    }
    // Needs the tile entity to be still in place at this point, as the kind is not in the tile's
    // data.
    const auto* skull = TileEntity::as<SkullTileEntity>(region.getTileEntity(x, y, z));
    const int kind = skull != nullptr ? skull->skullType : 0;
    popResource(region, x, y, z, ItemInstance(kSkullItem, 1, kind));
}

int SkullTile::getResource(Random&, int, int) const {
    return kSkullItem;
}

void SkullTile::spawnResources(TileSource&, int, int, int, int, float, int) const {}

std::string SkullTile::getName(const ItemInstance*) const {
    return "skull";
}

int SkullTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                     int itemData) const {
    static constexpr int kFacing[4] = {2, 5, 3, 4};
    // The added 2.5 is a half turn plus half a quadrant, which centres each quadrant on its axis.
    // An angle of 0 gives 2 and facing 3; 90 gives 3 and facing 4; 180 gives 4, wrapped to 0, and
    // facing 2. The mask also wraps negative angles.
    const int q = Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 2.5f) & 3;
    return itemData | kFacing[q];
}

int SkullTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}
