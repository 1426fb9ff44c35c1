/*
 * Runs the block side of a furnace: its facing, its faces, the screen it opens, its fire particles
 * and the spilling of its contents. Lit and unlit furnaces are two tiles of this class, while the
 * items stay in the tile entity. A change of fire goes through setLit, which replaces one tile by
 * the other and holds keepContents true meanwhile, so that onRemove can tell a swap from a real
 * removal.
 */
#include "world/level/tile/FurnaceTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

thread_local bool FurnaceTile::keepContents = false;

FurnaceTile::FurnaceTile(int id, bool lit)
    : EntityTile(id, *Material::stone), random(_clockSeed()), lit(lit),
      frontTexture(_getTextureUVCoordinateSet("furnace", 0)),
      litFrontTexture(_getTextureUVCoordinateSet("furnace", 1)),
      sideTexture(_getTextureUVCoordinateSet("furnace", 2)),
      topTexture(_getTextureUVCoordinateSet("furnace", 3)) {
    texture = frontTexture;
    tileEntityType = FurnaceTileEntity::kType;
}

void FurnaceTile::setLit(bool lit, TileSource& region, int x, int y, int z) {
    // Read before the swap, so that the new tile gets the old facing.
    const FullTile here = region.getTileAndData(TilePos(x, y, z));
    auto* furnace = TileEntity::as<FurnaceTileEntity>(region.getTileEntity(x, y, z));
    if (furnace == nullptr) {
        return;
    }
    // Both flags go up before the tile is replaced and down after it. With keepContents false,
    // onRemove would drop the items of a furnace that only changed its fire; left true, a later
    // break on this thread would drop nothing.
    furnace->switchingTile = true;
    keepContents = true;
    region.setTileAndData(x, y, z, FullTile(lit ? kLitId : kUnlitId, here.data), kUpdateListeners);
    keepContents = false;
    furnace->switchingTile = false;
}

const TextureUVSet& FurnaceTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    if (face == 0 || face == 1) {
        return topTexture;
    }
    // The data is the number of the front face: data 4 puts the front on face 4.
    if (face == region.getData(x, y, z)) {
        return lit ? litFrontTexture : frontTexture;
    }
    return sideTexture;
}

const TextureUVSet& FurnaceTile::getTexture(int8_t face) const {
    if (face == 0 || face == 1) {
        return topTexture;
    }
    // With no position there is no facing to read, so face 3 serves as the front.
    return face == 3 ? frontTexture : sideTexture;
}

int FurnaceTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                       int itemData) const {
    static constexpr int kFacing[4] = {2, 5, 3, 4};
    // Rounds the yaw to the nearest quarter turn, and & 3 wraps negative turns. Yaw 90 gives
    // floor(1.5) = 1, facing 5; yaw -90 gives floor(-0.5) = -1, wrapped to 3, facing 4.
    const int q = Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 0.5f) & 3;
    return itemData | kFacing[q];
}

bool FurnaceTile::use(Player& player, int x, int y, int z) const {
    if (player.level->isClientSide()) {
        return true;
    }
    if (player.region != nullptr) {
        if (auto* furnace = TileEntity::as<FurnaceTileEntity>(player.region->getTileEntity(x, y, z))) {
            player.openFurnace(*furnace);
        }
    }
    return true;
}

void FurnaceTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    if (!lit) {
        return;
    }
    const int facing = region.getData(x, y, z);
    const float fx = static_cast<float>(x);
    const float fz = static_cast<float>(z);
    const float h = static_cast<float>(y) + random.nextFloat() * 6.0f / 16.0f;
    // Up to 0.3 to either side of the middle; the 0.02 in the cases below puts the particles just
    // outside the front face.
    const float s = random.nextFloat() * 0.6f - 0.3f;
    Vec3 at;
    switch (facing) {
    case 2: at = Vec3(fx + 0.5f + s, h, fz - 0.02f); break;
    case 3: at = Vec3(fx + 0.5f + s, h, fz + 1.02f); break;
    case 4: at = Vec3(fx - 0.02f, h, fz + 0.5f + s); break;
    case 5: at = Vec3(fx + 1.02f, h, fz + 0.5f + s); break;
    default: return;
    }
    region.level->addParticle(ParticleType::Smoke, at, Vec3(), 0);
    region.level->addParticle(ParticleType::Flame, at, Vec3(), 0);
}

void FurnaceTile::onRemove(TileSource& region, int x, int y, int z) const {
    if (keepContents || region.level->isClientSide()) {
        return;
    }
    auto* furnace = TileEntity::as<FurnaceTileEntity>(region.getTileEntity(x, y, z));
    if (furnace == nullptr) {
        return;
    }
    for (int32_t slot = 0; slot < furnace->getContainerSize(); ++slot) {
        ItemInstance* stack = furnace->getItem(slot);
        if (stack == nullptr || stack->count == 0) {
            continue;
        }
        const float fx = random.nextFloat() * 0.8f + 0.1f;
        const float fy = random.nextFloat() * 0.8f + 0.1f;
        const float fz = random.nextFloat() * 0.8f + 0.1f;
        auto drop =
            std::make_unique<ItemEntity>(region, static_cast<float>(x) + fx, static_cast<float>(y) + fy,
                                         static_cast<float>(z) + fz, *stack);
        // The extra 0.2 on y makes the stacks tend to hop upward.
        drop->motion = Vec3(random.nextGaussian() * 0.05f, random.nextGaussian() * 0.05f + 0.2f,
                            random.nextGaussian() * 0.05f);
        region.level->addEntity(std::move(drop));
        // Cleared only after the entity was built, since the stack pointer came from this slot.
        furnace->setItem(slot, nullptr);
    }
}

int FurnaceTile::getResource(Random&, int, int) const {
    return kUnlitId;
}
