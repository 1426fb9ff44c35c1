/*
 * Picks one of three looks by data and, when broken, throws out loose items as separate entities
 * of one item each. Only the host creates them.
 */
#include "world/level/tile/NetherReactorTile.h"

#include "world/entity/item/ItemEntity.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/NetherReactorTileEntity.h"

NetherReactorTile::NetherReactorTile(const std::string& textureName)
    : EntityTile(247, textureName, *Material::metal) {
    for (int i = 0; i < 3; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    tileEntityType = NetherReactorTileEntity::kType;
}

const TextureUVSet& NetherReactorTile::getTexture(int8_t, int data) const {
    // Naming 1 and 2 outright keeps the index inside the array: data 7 or -1 falls back to entry
    // 0.
    return data == 1 || data == 2 ? textures[static_cast<size_t>(data)] : textures[0];
}

void NetherReactorTile::spawnResources(TileSource& region, int x, int y, int z, int, float, int) const {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    for (int i = 0; i < 9; ++i) {
        // Passes 0 to 5 give iron and 6 to 8 give diamonds.
        const int id = i < 6 ? kIronIngot : kDiamond;
        // A draw from 0 to 1 becomes 0.15 to 0.85, which keeps the item off the faces of the cell.
        const float fx = level.random.nextFloat() * 0.7f + 0.15f;
        const float fy = level.random.nextFloat() * 0.7f + 0.15f;
        const float fz = level.random.nextFloat() * 0.7f + 0.15f;
        auto drop =
            std::make_unique<ItemEntity>(region, static_cast<float>(x) + fx, static_cast<float>(y) + fy,
                                         static_cast<float>(z) + fz, ItemInstance(id, 1, 0));
        // Set before the move below, after which drop no longer owns the entity.
        drop->pickupDelay = 10;
        level.addEntity(std::move(drop));
    }
}
