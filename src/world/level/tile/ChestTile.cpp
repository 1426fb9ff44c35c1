/*
 * Turns a stored facing into textures and passes clicks and removal on to the tile entity, which
 * holds the stacks and the pairing. getPlacementDataValue chooses the facing, and the positional
 * getTexture reads it back. use and onRemove look the entity up by position and return early if
 * there is none. One generator, shared by all chests, scatters the contents.
 */
#include "world/level/tile/ChestTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <algorithm>

ChestTile::ChestTile()
    : EntityTile(54, *Material::wood), random(_clockSeed()),
      topTexture(_getTextureUVCoordinateSet("chest_inventory", 0)),
      sideTexture(_getTextureUVCoordinateSet("chest_inventory", 1)),
      frontTexture(_getTextureUVCoordinateSet("chest_inventory", 2)) {
    setVisualShape(0.025f, 0.0f, 0.025f, 0.975f, 0.95f, 0.975f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 22;
    tileEntityType = ChestTileEntity::kType;
}

const TextureUVSet& ChestTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    if (face == 0 || face == 1) {
        return topTexture;
    }
    // The data is itself a face number: with data 5, face 5 shows the front.
    return face == region.getData(x, y, z) ? frontTexture : sideTexture;
}

const TextureUVSet& ChestTile::getTexture(int8_t face) const {
    if (face == 0 || face == 1) {
        return topTexture;
    }
    return face == 3 ? frontTexture : sideTexture;
}

void ChestTile::onRemove(TileSource& region, int x, int y, int z) const {
    auto* chest = TileEntity::as<ChestTileEntity>(region.getTileEntity(x, y, z));
    if (chest == nullptr) {
        return;
    }
    // Unpairing comes before the client check, so both sides split the pair, while only the host
    // goes on to drop stacks.
    if (chest->getPaired() != nullptr) {
        chest->unpair();
    }
    if (region.level->isClientSide()) {
        return;
    }
    Random& scatter = random;
    for (int32_t slot = 0; slot < chest->getContainerSize(); ++slot) {
        ItemInstance* stack = chest->getItem(slot);
        if (stack == nullptr) {
            continue;
        }
        const float fx = scatter.nextFloat() * 0.8f + 0.1f;
        const float fy = scatter.nextFloat() * 0.8f + 0.1f;
        const float fz = scatter.nextFloat() * 0.8f + 0.1f;
        while (stack->count > 0) {
            // nextInt(21) gives 0 to 20, so a drop takes 10 to 30 items, capped by what is left: a
            // stack of 64 might go as 25, 30 and 9. n is at least 1 here, so the loop ends.
            const int n =
                std::min(10 + static_cast<int>(scatter.nextInt(21)), static_cast<int>(stack->count));
            // The stack's item and aux only: user data stays behind.
            auto drop = std::make_unique<ItemEntity>(region, static_cast<float>(x) + fx,
                                                     static_cast<float>(y) + fy, static_cast<float>(z) + fz,
                                                     ItemInstance(stack->getId(), n, stack->aux));
            drop->motion = Vec3(scatter.nextGaussian() * 0.05f, scatter.nextGaussian() * 0.05f + 0.2f,
                                scatter.nextGaussian() * 0.05f);
            region.level->addEntity(std::move(drop));
            stack->count = static_cast<uint8_t>(stack->count - n);
        }
        stack->setNull();
    }
}

bool ChestTile::getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const {
    const auto* chest = TileEntity::as<ChestTileEntity>(region.getTileEntity(pos));
    // Only the half that does not lead names its partner, so a pair is reported once; on false,
    // out is left unchanged.
    if (chest == nullptr || chest->isLeadHalf() || chest->getPaired() == nullptr) {
        return false;
    }
    out = chest->getPaired()->pos;
    return true;
}

bool ChestTile::use(Player& player, int x, int y, int z) const {
    if (player.region == nullptr) {
        return false;
    }
    auto* chest = TileEntity::as<ChestTileEntity>(player.region->getTileEntity(x, y, z));
    if (chest == nullptr) {
        return false;
    }
    if (player.level->isClientSide()) {
        return true;
    }
    const ChestTileEntity* other = chest->getPaired();
    // Both halves must be free to open; a blocked chest still returns true, so the click counts as
    // handled.
    if (chest->canOpen(player) && (other == nullptr || other->canOpen(player))) {
        chest->openBy(player);
    }
    return true;
}

int ChestTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                     int itemData) const {
    static constexpr int kFacing[4] = {2, 5, 3, 4};
    // Rounds the yaw to the nearest quarter turn, and & 3 wraps negatives: 0 gives 2, 90 gives 5,
    // and -90 floors to -1, becomes 3 and gives 4.
    const int q = Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 0.5f) & 3;
    return itemData | kFacing[q];
}

Tile& ChestTile::init() {
    // Tile::init is not called, so a step added there does not reach chests unless it is repeated
    // here.
    tiles[id] = this;
    _updatePlain();
    translucency[id] = 0.5f;
    return *this;
}
