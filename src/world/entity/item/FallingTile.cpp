/*
 * The entity carries one tile, packed into a synchronised integer, and falls with it on both
 * sides; the host alone decides what happens at the end. On the ground tick tries to place the
 * tile, drops an item if that fails, or just vanishes if the tile broke. causeFallDamage feeds
 * into this by setting broken or rewriting the carried tile, so tick reads the tile only after the
 * move. Once placed, the entity lingers for a few ticks in state 1 before it is removed.
 */
#include "world/entity/item/FallingTile.h"

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/EntityTypes.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/HeavyTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Null for air and for an id with no registered tile; callers have to check.
const Tile* _tileOf(FullTile tile) {
    return tile.id != 0 ? Tile::tiles[tile.id] : nullptr;
}

bool _isHeavyKind(const Tile& tile) {
    return tile.tileKind == kTileKindAnvil || tile.tileKind == kTileKindTopSnow;
}

} // namespace

FallingTile::FallingTile(TileSource& region) : Entity(region, false) {
    rendererId = kRendererId;
    bbWidth = 0.98f;
    bbHeight = 0.98f;
    // Half the height, so that the position is the centre of the box.
    heightOffset = bbHeight * 0.5f;
    makeStepSound = false;
    blocksBuilding = true;
    entityData.define<int32_t>(kDataTile, 0);
    setPos(pos);
}

FallingTile::FallingTile(TileSource& region, float x, float y, float z, FullTile tile, bool noDrop)
    : FallingTile(region) {
    this->noDrop = noDrop;
    _setFullTile(tile);
    if (const Tile* carried = _tileOf(tile); carried != nullptr && _isHeavyKind(*carried)) {
        if (const auto* heavy = dynamic_cast<const HeavyTile*>(carried)) {
            hurtEntities = heavy->hurtsWhenFalling();
        }
    }
    setPos(x, y, z);
    // The delegated constructor ran before the real position was known, so both older positions
    // are set too; otherwise the first movement would seem to start elsewhere.
    posOld = pos;
    posPrev = pos;
}

FullTile FallingTile::getFullTile() const {
    const int32_t packed = entityData.getInt(kDataTile);
    return {static_cast<TileID>(packed & 0xFF), static_cast<uint8_t>(packed >> 8 & 0xFF)};
}

void FallingTile::_setFullTile(FullTile tile) {
    // Id 145 with data 8 is stored as 145 + 2048 = 2193; getFullTile gets them back from the low
    // byte and the one above it.
    entityData.set<int32_t>(kDataTile, tile.id + tile.data * 256);
}

void FallingTile::tick() {
    if (state == 1) {
        if (++placedTicks > 2) {
            remove();
        }
        return;
    }
    ++time;
    posOld = pos;
    motion.y -= 0.04f;
    move(motion.x, motion.y, motion.z);
    motion *= 0.98f;
    // A client only follows the fall; placing, dropping and timing out are left to the host. The
    // move itself may also have removed the entity.
    if (level->isClientSide() || removed) {
        return;
    }
    const FullTile tile = getFullTile();
    const Tile* carried = _tileOf(tile);
    // Landed when it stands on the ground.
    if (carried == nullptr || !onGround) {
        // Removes it on the 101st tick without an item. An entity carrying no valid tile never
        // counts as landed and ends here too.
        if (time > kMaxFallTicks) {
            remove();
        }
        return;
    }
    motion.x *= 0.7f;
    motion.z *= 0.7f;
    motion.y *= -0.5f;
    const TilePos at(pos);
    if (!broken) {
        if (carried->tryToPlace(*region, at, tile.data)) {
            if (_isHeavyKind(*carried)) {
                if (const auto* heavy = dynamic_cast<const HeavyTile*>(carried)) {
                    heavy->afterLanding(*region, at);
                }
            }
            state = 1;
            placedTicks = 0;
            motion = Vec3();
            return;
        }
        if (!noDrop) {
            // The item has data 0, whatever data the tile carried.
            spawnAtLocation(ItemInstance(tile.id, 1, 0), 0.0f);
        }
    }
    remove();
}

void FallingTile::causeFallDamage(float distance) {
    if (!hurtEntities || region == nullptr) {
        return;
    }
    // Rounds up the distance past the first block: a fall of 5.5 gives 5 blocks, 10 damage and a
    // wear chance of 0.30. A fall of 1 or less does nothing.
    const int32_t blocks = static_cast<int32_t>(std::ceil(distance - 1.0f));
    if (blocks <= 0) {
        return;
    }
    const std::vector<Entity*> hit = region->getEntitiesOfType(kEntityTypeMob, bb);
    const int32_t damage = std::min(
        static_cast<int32_t>(std::floor(static_cast<float>(blocks) * fallDamageAmount)), fallDamageMax);
    const EntityDamageSource anvil(EntityDamageSource::kCauseAnvil);
    for (Entity* entity : hit) {
        entity->hurt(anvil, damage);
    }
    // Rolled once per landing, even when no mob was hit.
    if (EntityRandom::shared().nextFloat() < static_cast<float>(blocks) * 0.05f + 0.05f) {
        const FullTile tile = getFullTile();
        // Bits 2 and 3 hold the wear and the low two bits are kept: data 1 becomes 5, then 9, and
        // the next wear breaks it.
        const int32_t wear = tile.data >> 2 & 3;
        if (wear == 2) {
            broken = true;
        } else {
            _setFullTile(FullTile(tile.id, static_cast<uint8_t>((wear + 1) * 4 + (tile.data & 3))));
        }
    }
}

void FallingTile::readAdditionalSaveData(const CompoundTag& tag) {
    // Saved as signed bytes, so the cast restores the upper half: 200 is stored as -56 and read
    // back as 200.
    const auto id = static_cast<uint8_t>(tag.getByte("Tile"));
    const auto data = static_cast<uint8_t>(tag.getByte("Data"));
    entityData.set<int32_t>(kDataTile, id + data * 256);
    time = tag.getByte("Time");
}

void FallingTile::addAdditionalSaveData(CompoundTag& tag) {
    const FullTile tile = getFullTile();
    tag.putByte("Tile", static_cast<int8_t>(tile.id));
    tag.putByte("Data", static_cast<int8_t>(tile.data));
    // Fits in a signed byte because tick removes the entity once time passes 100.
    tag.putByte("Time", static_cast<int8_t>(time));
}
