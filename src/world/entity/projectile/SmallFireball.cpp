/*
 * Resolves a small fireball's impact on the host: a struck tile gets fire on the side that was
 * hit, a struck entity is hurt and then set alight. Either way the fireball is removed.
 */
#include "world/entity/projectile/SmallFireball.h"

#include "Core/Math/HitResult.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr float kSize = 0.3125f;

// The tile beside `tile` across `face` (0 -y, 1 +y, 2 -z, 3 +z, 4 -x, 5 +x).
TilePos _acrossFace(const TilePos& tile, int32_t face) {
    switch (face) {
    case 0: return {tile.x, tile.y - 1, tile.z};
    case 1: return {tile.x, tile.y + 1, tile.z};
    case 2: return {tile.x, tile.y, tile.z - 1};
    case 3: return {tile.x, tile.y, tile.z + 1};
    case 4: return {tile.x - 1, tile.y, tile.z};
    case 5: return {tile.x + 1, tile.y, tile.z};
    // An unknown face gives the struck tile itself, so fire goes there only if that tile is air.
    default: return tile;
    }
}

} // namespace

SmallFireball::SmallFireball(TileSource& region) : Fireball(region) {
    rendererId = 38;
    setSize(kSize, kSize);
}

SmallFireball::SmallFireball(Mob& shooter, float dx, float dy, float dz) : Fireball(shooter, dx, dy, dz) {
    rendererId = 38;
    setSize(kSize, kSize);
}

void SmallFireball::onHit(const HitResult& hit) {
    if (level->isClientSide()) {
        return;
    }
    if (hit.type == HitResultType::TILE) {
        const TilePos at = _acrossFace(hit.tile, hit.face);
        // Only air is replaced: a hit on top of (5, 64, 5), face 1, lights (5, 65, 5) if it is
        // empty.
        if (region->getTile(at) == 0) {
            region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::fire->id, 0), 3);
        }
    } else if (hit.type == HitResultType::ENTITY && hit.entity != nullptr) {
        Entity& victim = *hit.entity;
        // The order matters: an immune victim is not even hurt, and one whose damage was refused
        // does not burn.
        if (!victim.fireImmune && _hurtVictim(victim, kDamage)) {
            victim.setOnFire(kBurnSeconds);
        }
    }
    remove();
}
