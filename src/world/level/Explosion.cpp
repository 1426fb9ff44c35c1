/*
 * Works out an explosion in two stages that share toBlow and one random generator. explode() walks
 * rays outward to collect tiles, then hurts and pushes entities, and changes no tile itself.
 * finalizeExplosion() turns the collected tiles to air with their effects and drops, and lights
 * fires afterwards. Entities are therefore measured against the terrain as it stood before the
 * blast, as long as explode() runs first.
 */
#include "world/level/Explosion.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "Core/Math/Vec3.h"
#include "Core/Timing/Timing.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kRaysPerAxis = 16;
constexpr float kRayStep = 0.3f;
constexpr float kRayStepLoss = 0.22500001f;

// An approximation of 1 / sqrt(v): one Newton step from the bit trick.
float _fastInverseSqrt(float v) {
    // For v = 0 this is a huge but finite number, so a zero vector times the result stays zero. An
    // exact 1 / sqrt(0) would be infinite and turn that product into NaN.
    const float s0 = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<uint32_t>(v) >> 1));
    return s0 * (1.5f - 0.5f * v * s0 * s0);
}

// Picks who is blamed. An owner that can still be found comes first, together with the source;
// without one, the type recorded in the source decides. The result is a pointer to the base
// because each case builds a different class.
std::unique_ptr<EntityDamageSource> _damageSource(Level& level, Entity* source) {
    if (source == nullptr) {
        return std::make_unique<EntityDamageSource>(EntityDamageSource::kCauseExplosion);
    }
    Entity* owner = level.getEntity(source->getSourceUniqueId(), false);
    const EntityType ownerType = source->getSourceEntityType();
    if (owner != nullptr) {
        return std::make_unique<EntityDamageByChildEntitySource>(EntityDamageSource::kCauseEntityExplosion,
                                                                 *owner, *source);
    }
    if ((ownerType & ~kEntityTypeMob) != 0) {
        if (source->isMob()) {
            return std::make_unique<EntityDamageByEntitySource>(EntityDamageSource::kCauseEntityExplosion,
                                                                *source);
        }
        return std::make_unique<EntityDamageSource>(EntityDamageSource::kCauseExplosion);
    }
    return std::make_unique<RemovedEntityDamageByType>(EntityDamageSource::kCauseEntityExplosion, ownerType);
}

// Grows the box to hold t. Callers start min at INT_MAX and max at INT_MIN, so the first tile sets
// both corners.
void _include(TilePos& min, TilePos& max, const TilePos& t) {
    min = TilePos(std::min(min.x, t.x), std::min(min.y, t.y), std::min(min.z, t.z));
    max = TilePos(std::max(max.x, t.x), std::max(max.y, t.y), std::max(max.z, t.z));
}

} // namespace

Explosion::Explosion(TileSource& region, Entity* source, float x, float y, float z, float power)
    : x(x), y(y), z(z), power(power), source(source), region(&region),
      random(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0))) {}

void Explosion::explode() {
    const Vec3 centre(x, y, z);
    for (int32_t i = 0; i < kRaysPerAxis; ++i) {
        for (int32_t j = 0; j < kRaysPerAxis; ++j) {
            for (int32_t k = 0; k < kRaysPerAxis; ++k) {
                // Only the outer shell of the 16 * 16 * 16 grid gives directions: 4096 - 14 * 14 *
                // 14 = 1352 rays. Inner points would repeat directions.
                const bool surface = i == 0 || i == kRaysPerAxis - 1 || j == 0 || j == kRaysPerAxis - 1 ||
                                     k == 0 || k == kRaysPerAxis - 1;
                if (!surface) {
                    continue;
                }
                const float r = random.nextFloat();
                const Vec3 d = Vec3(static_cast<float>(i) * 0.06666667f * 2.0f - 1.0f,
                                    static_cast<float>(j) * 0.06666667f * 2.0f - 1.0f,
                                    static_cast<float>(k) * 0.06666667f * 2.0f - 1.0f)
                                   .normalized() *
                               kRayStep;
                // The ray starts with 0.7 to 1.3 times the power. At power 4 the weakest ray has
                // 2.8, which open air alone uses up in 13 steps of 0.225, about 3.9 tiles.
                float e = (r * 0.6f + 0.7f) * power;
                Vec3 p = centre;
                // Steps of 0.3 mostly stay in the tile already taken.
                TilePos last(INT_MIN, INT_MIN, INT_MIN);
                while (e > 0.0f) {
                    const TilePos t(p);
                    const TileID id = region->getTile(t);
                    if (id != 0) {
                        const Tile* tile = Tile::tiles[id];
                        const float resistance =
                            tile != nullptr ? tile->getExplosionResistance(source) : 0.0f;
                        // Charged at each step inside the tile, not once per tile. A resistance of
                        // 6 costs 6.3 * 0.3 = 1.89 a step on top of the loss in air.
                        e -= (resistance + 0.3f) * 0.3f;
                    }
                    // A tile is taken only if the ray still has strength after paying for it. Air
                    // is taken as well: finalizeExplosion() needs it for particles and as places
                    // for fire.
                    if (e > 0.0f && t != last) {
                        toBlow.insert(t);
                        last = t;
                    }
                    e -= kRayStepLoss;
                    p += d;
                }
            }
        }
    }
    _hurtEntities();
}

void Explosion::_hurtEntities() {
    // Nothing reaches anyone without power, and the distance ratio below
    // would divide by zero.
    if (!(power > 0.0f)) {
        return;
    }
    const float reach = power * 2.0f;
    const Vec3 centre(x, y, z);
    // One tile wider than the reach on each side; the distance test in the loop does the exact
    // cut.
    const AABB box(static_cast<float>(Mth::floorToInt(x - reach - 1.0f)),
                   static_cast<float>(Mth::floorToInt(y - reach - 1.0f)),
                   static_cast<float>(Mth::floorToInt(z - reach - 1.0f)),
                   static_cast<float>(Mth::floorToInt(x + reach + 1.0f)),
                   static_cast<float>(Mth::floorToInt(y + reach + 1.0f)),
                   static_cast<float>(Mth::floorToInt(z + reach + 1.0f)));
    // Hurting may query the source again, which reuses its scratch list.
    const std::vector<Entity*> entities = region->getEntities(source, box);
    const std::unique_ptr<EntityDamageSource> damageSource = _damageSource(*region->level, source);
    for (Entity* entity : entities) {
        const Vec3 offset = entity->getPos() - centre;
        const float dist = offset.length() / reach;
        if (dist > 1.0f) {
            continue;
        }
        const float exposure = region->getSeenPercent(centre, entity->bb);
        const float impact = (1.0f - dist) * exposure;
        // At the centre the offset is zero, and so is the push.
        const Vec3 push = offset * _fastInverseSqrt(offset.lengthSquared());
        // With power 4, an entity in full view 4 tiles away has dist 0.5 and impact 0.5, so damage
        // is 0.375 * 8 * 8 + 1 = 25. An entity within reach but fully hidden has impact 0: it
        // still takes 1, without a push.
        const int32_t damage = Mth::truncToInt((impact * impact + impact) / 2.0f * 8.0f * reach + 1.0f);
        entity->hurt(*damageSource, damage);
        entity->motion += push * impact;
    }
}

void Explosion::finalizeExplosion() {
    Level& level = *region->level;
    const Vec3 centre(x, y, z);
    TilePos min(INT_MAX, INT_MAX, INT_MAX);
    TilePos max(INT_MIN, INT_MIN, INT_MIN);
    int32_t count = 0;

    if (power > 0.0f) {
        const float f1 = level.random.nextFloat();
        const float f2 = level.random.nextFloat();
        level.playSound(x, y, z, "random.explode", 4.0f, (1.0f + (f1 - f2) * 0.2f) * 0.7f);
        level.addParticle(power < 2.0f ? ParticleType::HugeExplosion : ParticleType::HugeExplosionSeed,
                          centre, Vec3(), 0);
    }

    const bool host = !level.isClientSide();
    const bool drops = host && level.getLevelData().gameType != 1;
    for (const TilePos& t : toBlow) {
        // Read before anything changes, since the drops below depend on the tile's id and data.
        const FullTile tile = region->getTileAndData(t);
        // True for one tile in eight on average, air included.
        if ((random._genRandInt32() & 7u) == 0) {
            // The particle point is the tile's corner: these three only keep
            // the draws in step.
            random._genRandInt32();
            random._genRandInt32();
            random._genRandInt32();
            const Vec3 q = t.toVec3();
            const Vec3 w = q - centre;
            const float g1 = random.nextFloat();
            const float g2 = random.nextFloat();
            const float squared = w.lengthSquared();
            // A point at the centre has no direction to fly in.
            const Vec3 v =
                squared > 0.0f ? w * ((power / (2.0f * squared) + 0.1f) * (g1 * g2 + 0.3f)) : Vec3();
            level.addParticle(ParticleType::Explode, (q + centre) * 0.5f, v, 0);
            level.addParticle(ParticleType::Smoke, q, v, 0);
        }
        if (tile.id == 0) {
            continue;
        }
        // Both calls run while the tile is still in the world; it becomes air only afterwards. A
        // client skips them but clears the tile too.
        if (host) {
            if (const Tile* type = Tile::tiles[tile.id]) {
                if (drops) {
                    type->spawnResources(*region, t.x, t.y, t.z, tile.data, 0.3f, 0);
                }
                type->wasExploded(*region, t.x, t.y, t.z, source);
            }
        }
        FullTile air = FullTile::AIR;
        region->setTileAndData(t, air, kUpdateNeighbors);
        _include(min, max, t);
        ++count;
    }

    // A separate pass once all the tiles are air, so that the ground under a flame is ground that
    // survived. About one in three suitable places burns.
    if (fire && Tile::fire != nullptr) {
        for (const TilePos& t : toBlow) {
            if (region->getTile(t) != 0 || Tile::solid[region->getTile(t.below())] == 0) {
                continue;
            }
            if (random._genRandInt32() % 3u == 0) {
                FullTile flame(Tile::fire->id, 0);
                region->setTileAndData(t, flame, kUpdateNeighbors);
                _include(min, max, t);
            }
        }
    }

    if (count >= 1) {
        region->fireAreaChanged(TilePos(min.x - 1, min.y - 1, min.z - 1),
                                TilePos(max.x + 1, max.y + 1, max.z + 1));
    }
}
