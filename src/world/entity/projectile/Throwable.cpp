/*
 * Launches, flies and ends thrown projectiles. A launch turns a direction into motion with random
 * noise; each tick then tests the path ahead, hands a hit to the kind's onHit, moves, eases the
 * rotation toward the motion, and last applies drag and gravity. Entities are tested on the host
 * alone, while tiles are tested on both sides. The owner is kept as an id and looked up at impact,
 * so the thrower may be gone by then.
 */
#include "world/entity/projectile/Throwable.h"

#include "Core/Math/HitResult.h"
#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/entity/projectile/FlightHit.h"
#include "world/entity/projectile/OwnerLookup.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.1415927f;

// An angle in degrees in sine-table units, as the thrown items compute it.
float _tableUnits(float degrees) {
    // Degrees become radians (the first factor is 1/180), then table units. Adding 16384 to the
    // result is a quarter turn, which makes the sine table give a cosine.
    return degrees * 0.0055555557f * 3.1415927f * SineTable::kScale;
}

// Whole turns onto `old` until now - old lies in [-180, 180); an old angle
// that is not finite, or many turns away, takes the new one.
void _alignTurns(float& old, float now) {
    // The limit of 64 turns bounds the loops below. Without it a huge old angle could stay
    // unchanged when 360 is subtracted, as floats lose precision, and the loop would not end.
    if (!std::isfinite(old) || std::abs(now - old) > 360.0f * 64.0f) {
        old = now;
        return;
    }
    while (now - old < -180.0f) {
        old -= 360.0f;
    }
    while (now - old >= 180.0f) {
        old += 360.0f;
    }
}

} // namespace

Throwable::Throwable(TileSource& region) : Entity(region, false) {
    setSize(0.25f, 0.25f);
    setPos(pos);
}

Throwable::Throwable(Mob& thrower) : Throwable(*thrower.region) {
    owner = thrower.getOrCreateUniqueID();
    const Vec2 rotation = thrower.getRotation();
    const float yaw = rotation.y;
    const float pitch = rotation.x;
    const Vec3& from = thrower.getPos();
    moveTo(from.x, from.y + thrower.getHeadHeight(), from.z, yaw, pitch);
    const SineTable& table = SineTable::instance();
    const float units = _tableUnits(yaw);
    Vec3 at = pos;
    // Moves the start 0.16 sideways and 0.1 below the eyes. At yaw 0 the flight runs along +z and
    // the shift is along -x, so it is at right angles to the throw.
    at.x -= table.at(units + 16384.0f) * 0.16f;
    at.y -= 0.1f;
    at.z -= table.at(units) * 0.16f;
    setPos(at);
    heightOffset = 0.0f;
}

void Throwable::lerpMotion(const Vec3& value) {
    motion = value;
    // Two zero previous angles count as not yet turned, so the first motion received sets the
    // rotation at once; later ones leave it to the smoothing in tick.
    if (xRotO == 0.0f && yRotO == 0.0f) {
        const float horizontal = std::sqrt(value.x * value.x + value.z * value.z);
        yRot = yRotO = std::atan2(value.x, value.z) * kRadiansToDegrees;
        xRot = xRotO = std::atan2(value.y, horizontal) * kRadiansToDegrees;
    }
}

bool Throwable::shouldRenderAtSqrDistance(float distanceSqr) const {
    const float edge = ((bb.max.x - bb.min.x) + (bb.max.y - bb.min.y) + (bb.max.z - bb.min.z)) * 0.33333334f;
    // A box 0.25 on every edge gives 0.25 * 4 * 64 = 64 blocks. Squares are compared to spare a
    // square root.
    const float size = edge * 4.0f * 64.0f;
    return distanceSqr < size * size;
}

void Throwable::shootFromRotation() {
    const SineTable& table = SineTable::instance();
    const float yawUnits = _tableUnits(yRot);
    const float pitchUnits = _tableUnits(xRot);
    // The offset bends only the vertical part, so the vector need not have length 1; shoot
    // normalises it.
    const float raisedUnits = _tableUnits(xRot + getThrowUpAngleOffset());
    const float cosPitch = table.at(pitchUnits + 16384.0f);
    const float x = -table.at(yawUnits) * cosPitch;
    const float y = -table.at(raisedUnits);
    const float z = table.at(yawUnits + 16384.0f) * cosPitch;
    // The power and offset getters are virtual: when a constructor calls this, they resolve to the
    // class being constructed, not to one derived from it.
    shoot(x, y, z, getThrowPower(), 1.0f);
}

void Throwable::shoot(float x, float y, float z, float power, float inaccuracy) {
    Random& random = EntityRandom::shared();
    // All three numbers are drawn even when inaccuracy is 0, so a launch advances the shared
    // generator the same way whatever its arguments.
    const float g1 = random.nextGaussian();
    const float g2 = random.nextGaussian();
    const float g3 = random.nextGaussian();
    const float length = std::sqrt(x * x + y * y + z * z);
    Vec3 direction;
    if (length >= 0.001f) {
        direction = Vec3(x / length, y / length, z / length);
    }
    const float spread = 0.0075f * inaccuracy;
    motion = Vec3((direction.x + g1 * spread) * power, (direction.y + g2 * spread) * power,
                  (direction.z + g3 * spread) * power);
    const float horizontal = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    // The angles come from the noisy motion, and the previous ones are set too, so the first frame
    // does not swing round from an older rotation.
    yRot = yRotO = std::atan2(motion.x, motion.z) * kRadiansToDegrees;
    xRot = xRotO = std::atan2(motion.y, horizontal) * kRadiansToDegrees;
    life = 0;
}

void Throwable::tick() {
    posOld = pos;
    const bool host = !level->isClientSide();
    if (host) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
    if (shake > 0) {
        --shake;
    }
    if (inGround) {
        // While the tile is unchanged the projectile rests here and skips the flight code until
        // its 1200 ticks are up. Once the tile differs, it falls loose with at most a fifth of
        // each motion component and a fresh owner grace.
        if (region->getTile(stuckTile) == stuckTileId) {
            if (++life >= kLifespan) {
                remove();
            }
            return;
        }
        Random& random = EntityRandom::shared();
        inGround = false;
        motion.x *= random.nextFloat() * 0.2f;
        motion.y *= random.nextFloat() * 0.2f;
        motion.z *= random.nextFloat() * 0.2f;
        life = 0;
        flightTime = 0;
    } else {
        ++flightTime;
    }

    const Vec3 from = pos;
    Vec3 to = pos + motion;
    HitResult tileHit;
    region->clip(tileHit, from, to, false, false);
    if (tileHit.isHit()) {
        // Ending the path at the tile keeps entities behind a wall from being struck.
        to = tileHit.pos;
    }

    bool struck = false;
    if (host) {
        // The counter is raised before this test, so a fresh throw spares its owner on flight
        // ticks 1 to 4, and tick 5 can hit.
        Entity* best =
            findFlightHit(*this, from, to, flightTime < kOwnerGraceTicks,
                          [this](Entity& candidate) { return candidate.getOrCreateUniqueID() == owner; });
        if (best != nullptr) {
            // The position reported is the entity's own, not the point where the path crossed its
            // box.
            onHit(HitResult(*best, best->pos));
            struck = true;
        }
    }
    // An entity on the shortened path lies before the tile, so it takes the hit and the tile gets
    // none. Impacts run before the move: onHit still sees pos at the start of the step.
    if (!struck && tileHit.isHit()) {
        onHit(tileHit);
    }

    pos = pos + motion;
    const float horizontal = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    const float yaw = std::atan2(motion.x, motion.z) * kRadiansToDegrees;
    const float pitch = std::atan2(motion.y, horizontal) * kRadiansToDegrees;
    // Bringing the old angles within half a turn makes the easing take the short way: from 170
    // toward -170, the old yaw becomes -190 and the new one -186, a turn of 4 degrees instead of
    // 68 backwards.
    _alignTurns(xRotO, pitch);
    _alignTurns(yRotO, yaw);
    xRot = xRotO + (pitch - xRotO) * 0.2f;
    yRot = yRotO + (yaw - yRotO) * 0.2f;

    const float gravity = getGravity();
    float drag = 0.99f;
    if (isInWater()) {
        for (int i = 0; i < 4; ++i) {
            level->addParticle(ParticleType::Bubble, pos - motion * 0.25f, motion, 0);
        }
        drag = 0.8f;
    }
    motion = motion * drag;
    // Gravity comes after drag, so with the default 0.03 a long fall levels off at 3 blocks per
    // tick in air (3 * 0.99 + 0.03 = 3) and at 0.15 in water.
    motion.y -= gravity;
    setPos(pos);
}

void Throwable::_hitEntityOrTile(const HitResult& hit, int32_t particleData, int32_t damage) {
    if (hit.type == HitResultType::ENTITY && hit.entity != nullptr) {
        if (Entity* thrower = findOwnerEntity(*this, owner)) {
            const EntityDamageByChildEntitySource source(EntityDamageSource::kCauseProjectile, *thrower,
                                                         *this);
            hit.entity->hurt(source, damage);
        } else {
            // With no living thrower to credit, the projectile itself stands as the source, so the
            // hit still lands.
            const EntityDamageByEntitySource source(EntityDamageSource::kCauseProjectile, *this);
            hit.entity->hurt(source, damage);
        }
    }
    for (int i = 0; i < 6; ++i) {
        level->addParticle(getHitParticleType(), pos, Vec3(), particleData);
    }
    if (!level->isClientSide()) {
        remove();
    }
}

void Throwable::readAdditionalSaveData(const CompoundTag& tag) {
    stuckTile = TilePos(tag.getShort("xTile"), tag.getShort("yTile"), tag.getShort("zTile"));
    // Going through uint8_t keeps ids above 127 positive: 200 is saved as the byte -56 and reads
    // back as 200.
    stuckTileId = static_cast<TileID>(static_cast<uint8_t>(tag.getByte("inTile")));
    shake = static_cast<uint8_t>(tag.getByte("shake"));
    inGround = tag.getByte("inGround") == 1;
    owner = tag.getInt64("OwnerID");
}

void Throwable::addAdditionalSaveData(CompoundTag& tag) {
    tag.putShort("xTile", static_cast<int16_t>(stuckTile.x));
    tag.putShort("yTile", static_cast<int16_t>(stuckTile.y));
    tag.putShort("zTile", static_cast<int16_t>(stuckTile.z));
    tag.putByte("inTile", static_cast<int8_t>(stuckTileId));
    tag.putByte("shake", static_cast<int8_t>(shake));
    tag.putByte("inGround", inGround ? 1 : 0);
    tag.putInt64("OwnerID", owner);
}
