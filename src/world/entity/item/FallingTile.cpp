#include "world/entity/item/FallingTile.h"

#include "Core/Math/TilePos.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/HeavyTile.h"
#include "world/level/tile/Tile.h"

FallingTile::FallingTile(TileSource& region) : Entity(region, false) {
    bbWidth = 0.98f;
    bbHeight = 0.98f;
    heightOffset = bbHeight * 0.5f;
    makeStepSound = false;
    blocksBuilding = true;
    rendererId = 33;
    entityData.define<int32_t>(kDataTile, 0);
    setPos(pos);
}

FallingTile::FallingTile(TileSource& region, float x, float y, float z, FullTile tile, bool creative)
    : FallingTile(region) {
    this->tile = tile;
    entityData.set<int32_t>(kDataTile, tile.id | tile.data << 8);
    noDrop = creative;
    setPos(x, y, z);
    posOld = pos;
    posPrev = pos;
}

void FallingTile::tick() {
    ++time;
    posOld = pos;
    motion.y -= 0.04f;
    move(motion.x, motion.y, motion.z);
    motion *= 0.98f;
    if (level->isClientSide() || removed) {
        return;
    }
    const Tile* carried = tile.id != 0 ? Tile::tiles[tile.id] : nullptr;
    if (carried == nullptr || !onGround) {
        if (time > kMaxFallTicks) {
            remove();
        }
        return;
    }
    motion.x *= 0.7f;
    motion.z *= 0.7f;
    motion.y *= -0.5f;
    const TilePos at(pos);
    if (carried->tryToPlace(*region, at, tile.data)) {
        if (carried->tileKind == kTileKindAnvil || carried->tileKind == kTileKindTopSnow) {
            if (const auto* heavy = dynamic_cast<const HeavyTile*>(carried)) {
                heavy->afterLanding(*region, at);
            }
        }
        motion = Vec3();
    } else if (!noDrop) {
        spawnAtLocation(ItemInstance(tile.id, 1, 0), 0.0f);
    }
    remove();
}
