/*
 * Flies a burning projectile by steady acceleration: each tick the stored power joins the motion
 * and drag scales the sum, so the speed settles at a limit. tick() sweeps the path ahead, hands
 * the struck entity or tile to the subclass's onHit, and moves on only if that did not remove the
 * fireball. A hit by a mob replaces motion, power and owner together, and damage dealt later is
 * credited through that owner id.
 */
#include "world/entity/projectile/Fireball.h"

#include "Core/Math/AABB.h"
#include "Core/Math/HitResult.h"
#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/entity/projectile/FlightHit.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kPowerScale = 0.1f;
constexpr float kAirDrag = 0.95f;
constexpr float kWaterDrag = 0.8f;

// The float at i of a direction list: 0 when absent, not a float, or not
// finite (as the entity's own motion is read).
float _directionAt(const ListTag& list, int32_t i) {
    const float v = list.getFloat(i);
    return std::isfinite(v) ? v : 0.0f;
}

// `from` moved by whole turns until `to` - from lies in [-180, 180).
float _nearTurn(float from, float to) {
    // From 350 to 10 the wrapped difference is 20, so the result is -10 and a blend towards 10
    // takes the short way round.
    return to - Mth::wrapDegrees(to - from);
}

} // namespace

Fireball::Fireball(TileSource& region) : Entity(region, false) {
    // The three power items must be defined before _init, whose setPower writes to them.
    entityData.define<float>(kDataPowerX, 0.0f);
    entityData.define<float>(kDataPowerY, 0.0f);
    entityData.define<float>(kDataPowerZ, 0.0f);
    _init();
    setSize(1.0f, 1.0f);
}

Fireball::Fireball(Mob& shooter, float dx, float dy, float dz) : Entity(*shooter.region, false) {
    owner = shooter.getOrCreateUniqueID();
    entityData.define<float>(kDataPowerX, 0.0f);
    entityData.define<float>(kDataPowerY, 0.0f);
    entityData.define<float>(kDataPowerZ, 0.0f);
    _init();
    setSize(1.0f, 1.0f);
    moveTo(shooter.pos.x, shooter.pos.y, shooter.pos.z, shooter.yRot, shooter.xRot);
    setPos(pos);
    heightOffset = 0.0f;
    motion = Vec3();

    Random& random = EntityRandom::shared();
    // The scatter does not scale with the direction passed in, so its length decides the spread: a
    // sideways 0.4 turns a vector of length 10 by about 2 degrees and one of length 1 by about 22.
    dx += random.nextGaussian() * 0.4f;
    dy += random.nextGaussian() * 0.4f;
    dz += random.nextGaussian() * 0.4f;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    setPower(Vec3(dx, dy, dz) / length * kPowerScale);
}

void Fireball::_init() {
    xTile = yTile = zTile = -1;
    inTile = 0;
    inGround = false;
    life = 0;
    flightTime = 0;
    setPower(Vec3());
}

Vec3 Fireball::getPower() const {
    return {entityData.getFloat(kDataPowerX), entityData.getFloat(kDataPowerY),
            entityData.getFloat(kDataPowerZ)};
}

void Fireball::setPowerX(float value) {
    entityData.set<float>(kDataPowerX, value);
}

void Fireball::setPowerY(float value) {
    entityData.set<float>(kDataPowerY, value);
}

void Fireball::setPowerZ(float value) {
    entityData.set<float>(kDataPowerZ, value);
}

void Fireball::setPower(const Vec3& value) {
    setPowerX(value.x);
    setPowerY(value.y);
    setPowerZ(value.z);
}

void Fireball::lerpMotion(const Vec3& value) {
    motion = value;
    // Later calls find a nonzero old rotation and change only the motion. Motion (1, 0, 1) gives a
    // yaw of 45 and a pitch of 0.
    if (xRotO == 0.0f && yRotO == 0.0f) {
        const float yaw = std::atan2(value.x, value.z) * kDegreesPerRadian;
        const float pitch =
            std::atan2(value.y, std::sqrt(value.x * value.x + value.z * value.z)) * kDegreesPerRadian;
        yRot = yRotO = yaw;
        xRot = xRotO = pitch;
        moveTo(pos.x, pos.y - heightOffset, pos.z, yaw, pitch);
        life = 0;
    }
}

bool Fireball::shouldRenderAtSqrDistance(float distanceSqr) const {
    // For the 1 x 1 box this comes to 256, so the squared distance must stay below 65536.
    const float size =
        ((bb.max.x - bb.min.x) + (bb.max.y - bb.min.y) + (bb.max.z - bb.min.z)) * 0.33333334f * 4.0f * 64.0f;
    return distanceSqr < size * size;
}

void Fireball::tick() {
    if (!level->isClientSide()) {
        // An owner id of -1 skips the lookup; with another id the fireball lasts only while that
        // entity is found. Both removals here return at once so that no flight step runs on a
        // removed entity.
        if (owner != -1 && level->getEntity(owner, false) == nullptr) {
            remove();
            return;
        }
        if (!region->hasChunksAt(Mth::truncToInt(pos.x), Mth::truncToInt(pos.y), Mth::truncToInt(pos.z), 1)) {
            remove();
            return;
        }
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    Entity::baseTick();
    // Renewed on each tick that gets this far, so the fire does not run out during flight.
    setOnFire(1);

    Random& random = EntityRandom::shared();
    if (inGround) {
        // While the remembered tile is unchanged only life advances. It is not saved, so a reload
        // starts the 600 ticks again.
        if (region->getTile(xTile, yTile, zTile) == inTile) {
            if (++life == kGroundLife) {
                remove();
            }
            return;
        }
        inGround = false;
        // Each axis keeps less than a fifth of its motion, by its own draw, and the flight resumes
        // within this same tick.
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
        // The sweep for entities ends at the tile, so nothing behind a wall can be struck.
        to = tileHit.pos;
    }

    // flightTime was raised above, so a fresh launch is first tested with 1; the lambda names the
    // owner as the one to spare.
    Entity* struck = findFlightHit(*this, from, to, flightTime < kOwnerGraceTicks, [this](Entity& candidate) {
        return candidate.getOrCreateUniqueID() == owner;
    });

    // An entity found on the shortened path lies before the tile, so it takes precedence and onHit
    // runs once at most.
    if (struck != nullptr) {
        onHit(HitResult(*struck, struck->pos));
    } else if (tileHit.isHit()) {
        onHit(tileHit);
    }
    if (removed) {
        return;
    }

    pos += motion;
    const float horizontal = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    // Motion along +x gives a yaw of 90; level flight gives a pitch of 0 and straight up gives
    // -90.
    const float yaw = std::atan2(motion.z, motion.x) * 180.0f / 3.1415927f + 90.0f;
    const float pitch = std::atan2(horizontal, motion.y) * 180.0f / 3.1415927f - 90.0f;
    xRotO = _nearTurn(xRotO, pitch);
    yRotO = _nearTurn(yRotO, yaw);
    // One fifth of the remaining turn per tick: from -10 towards 10 the yaw becomes -6.
    xRot = xRotO + (pitch - xRotO) * 0.2f;
    yRot = yRotO + (yaw - yRotO) * 0.2f;

    float drag = kAirDrag;
    if (isInWater()) {
        for (int32_t i = 0; i < 4; ++i) {
            level->addParticle(ParticleType::Bubble, pos - motion * 0.25f, motion, 0);
        }
        drag = kWaterDrag;
    }
    // Power is added before drag, so with a power of 0.1 along the flight the speed tends to 1.9
    // in air, where (1.9 + 0.1) * 0.95 = 1.9, and to 0.4 in water.
    motion = (motion + getPower()) * drag;
    level->addParticle(ParticleType::Smoke, Vec3(pos.x, pos.y + 0.5f, pos.z), Vec3(), 0);
    setPos(pos);
}

bool Fireball::hurt(const EntityDamageSource& source, int32_t) {
    markHurt();
    if (!source.isEntitySource()) {
        return false;
    }
    Entity* attacker = source.getEntity();
    if (attacker == nullptr || !attacker->isType(kEntityTypeMob)) {
        return false;
    }
    // A unit look vector gives a speed of 1 whatever the old one was, and a power of the usual
    // length 0.1.
    const Vec3 look = attacker->getViewVector(1.0f).normalized();
    motion = look;
    setPower(look * kPowerScale);
    owner = attacker->getOrCreateUniqueID();
    return true;
}

bool Fireball::_hurtVictim(Entity& victim, int32_t damage) {
    // The owner is held as an id and looked up at each hit, because the entity may have gone since
    // the launch.
    Entity* shooter = level->getEntity(owner, false);
    if (shooter != nullptr) {
        return victim.hurt(
            EntityDamageByChildEntitySource(EntityDamageSource::kCauseProjectile, *shooter, *this), damage);
    }
    return victim.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseProjectile, *this), damage);
}

void Fireball::addAdditionalSaveData(CompoundTag& tag) {
    tag.putShort("xTile", static_cast<int16_t>(xTile));
    tag.putShort("yTile", static_cast<int16_t>(yTile));
    tag.putShort("zTile", static_cast<int16_t>(zTile));
    tag.putByte("inTile", static_cast<int8_t>(inTile));
    tag.putByte("inGround", inGround ? 1 : 0);
    // The list named direction holds the motion. The power is not written here, so a loaded
    // fireball has the zero power set by _init unless a subclass restores it.
    tag.put("direction", ListTagFloatAdder(motion.x)(motion.y)(motion.z).done());
    tag.putInt64("OwnerID", owner);
}

void Fireball::readAdditionalSaveData(const CompoundTag& tag) {
    xTile = tag.getShort("xTile");
    yTile = tag.getShort("yTile");
    zTile = tag.getShort("zTile");
    inTile = static_cast<TileID>(tag.getByte("inTile"));
    inGround = tag.getByte("inGround") == 1;
    if (tag.contains("direction", Tag::List)) {
        const ListTag& direction = tag.getList("direction");
        motion = Vec3(_directionAt(direction, 0), _directionAt(direction, 1), _directionAt(direction, 2));
    } else {
        // Without the list there is no motion to resume, so the entity is dropped instead of
        // hanging still.
        remove();
    }
    owner = tag.getInt64("OwnerID");
}
