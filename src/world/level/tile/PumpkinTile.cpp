/*
 * Picks the pumpkin's textures, turns it on placement and builds golems when it is set down. The
 * facing from getPlacementDataValue is the index getTexture uses in kCarvedFace, so the two must
 * agree. onPlace reads the pattern first, then clears the blocks, then adds the mob.
 */
#include "world/level/tile/PumpkinTile.h"

#include "Core/Math/Mth.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/SnowGolem.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <memory>

namespace {

constexpr TileID kSnowBlock = 80;
constexpr TileID kIronBlock = 42;

// The face that shows the carving for each facing.
constexpr int8_t kCarvedFace[4] = {3, 4, 2, 5};

} // namespace

PumpkinTile::PumpkinTile(int id, bool lit)
    : DirectionalTile(id, *Material::vegetable), lit(lit),
      topTexture(_getTextureUVCoordinateSet("pumpkin", 0)),
      sideTexture(_getTextureUVCoordinateSet("pumpkin", 1)),
      faceTexture(_getTextureUVCoordinateSet("pumpkin", lit ? 3 : 2)) {}

const TextureUVSet& PumpkinTile::getTexture(int8_t face, int data) const {
    if (face == 0 || face == 1) {
        return topTexture;
    }
    // The range check guards the array index; data outside 0 to 3 shows no carving at all.
    if (data >= 0 && data < 4 && face == kCarvedFace[data]) {
        return faceTexture;
    }
    return sideTexture;
}

bool PumpkinTile::mayPlace(TileSource& region, int x, int y, int z) const {
    const TileID there = region.getTile(x, y, z);
    if (there != 0 && !region.getMaterial(x, y, z).replaceable) {
        return false;
    }
    return region.isTopSolidBlocking(TilePos(x, y - 1, z));
}

int PumpkinTile::getPlacementDataValue(Entity& placer, int, int, int, int8_t, float, float, float,
                                       int) const {
    // Adding 0.5 rounds the yaw to the nearest quarter turn and adding 2 turns it half way round,
    // back towards the placer. Yaw 0 gives 2.5, so 2 (face 2); yaw 180 gives 4.5, so 4 & 3 = 0
    // (face 3). The mask also brings negative yaws into 0 to 3.
    return Mth::floorToInt(placer.getRotation().y * 4.0f / 360.0f + 2.5f) & 3;
}

void PumpkinTile::onPlace(TileSource& region, int x, int y, int z) const {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    // Just above the bottom of the lowest block: a pumpkin at y 64 gives 62.05, inside the cell
    // that clearColumn empties.
    const Vec3 feet(static_cast<float>(x) + 0.5f, static_cast<float>(y) - 1.95f,
                    static_cast<float>(z) + 0.5f);
    // Empties the pumpkin's own cell and the two below it. The arms of an iron golem are cleared
    // separately.
    const auto clearColumn = [&] {
        for (int dy = 0; dy <= 2; ++dy) {
            region.setTileAndData(x, y - dy, z, FullTile::AIR, kUpdateListeners);
        }
    };
    if (region.getTile(x, y - 1, z) == kSnowBlock && region.getTile(x, y - 2, z) == kSnowBlock) {
        clearColumn();
        if (std::unique_ptr<Mob> golem =
                EntityFactory::createEntity(SnowGolem::kType, region, feet, Vec2())) {
            level.addEntity(std::move(golem));
        }
        return;
    }
    if (region.getTile(x, y - 1, z) != kIronBlock || region.getTile(x, y - 2, z) != kIronBlock) {
        return;
    }
    // The arms sit level with the upper iron block, one on either side. They are read before
    // anything is cleared, since clearing first would destroy the pattern.
    const bool alongX =
        region.getTile(x - 1, y - 1, z) == kIronBlock && region.getTile(x + 1, y - 1, z) == kIronBlock;
    const bool alongZ =
        region.getTile(x, y - 1, z - 1) == kIronBlock && region.getTile(x, y - 1, z + 1) == kIronBlock;
    if (!alongX && !alongZ) {
        return;
    }
    clearColumn();
    // With arms on both axes the x pair is used up and the z pair stays in the world.
    if (alongX) {
        region.setTileAndData(x - 1, y - 1, z, FullTile::AIR, kUpdateListeners);
        region.setTileAndData(x + 1, y - 1, z, FullTile::AIR, kUpdateListeners);
    } else {
        region.setTileAndData(x, y - 1, z - 1, FullTile::AIR, kUpdateListeners);
        region.setTileAndData(x, y - 1, z + 1, FullTile::AIR, kUpdateListeners);
    }
    if (std::unique_ptr<Mob> golem = EntityFactory::createEntity(IronGolem::kType, region, feet, Vec2())) {
        // The flag is set while the pointer is still owned here, because the move below hands the
        // golem to the level.
        if (auto* iron = dynamic_cast<IronGolem*>(golem.get())) {
            iron->setPlayerCreated(true);
        }
        level.addEntity(std::move(golem));
    }
}
