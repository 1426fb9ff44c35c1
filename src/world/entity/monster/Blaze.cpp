/*
 * Drives a flying, fire-shooting monster. aiStep() handles hovering, water damage, sound and
 * smoke, then hands over to Monster::aiStep(). checkHurtTarget() chooses between a melee hit and a
 * burst of fireballs; both wait on the same attackTime, while attackStep remembers the place in
 * the burst. The charged flag is synchronised data, so isOnFire() can show the charge on clients.
 */
#include "world/entity/monster/Blaze.h"

#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/projectile/SmallFireball.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kChargeTicks = 60;
constexpr int32_t kShotGap = 6;
constexpr int32_t kPauseTicks = 100;
constexpr int32_t kMeleeCooldown = 20;
constexpr int32_t kHeightOffsetTicks = 100;
// The second smoke type, drawn as type 3 is.
constexpr ParticleType kLargeSmoke = static_cast<ParticleType>(7);

} // namespace

Blaze::Blaze(TileSource& region) : Monster(region) {
    rendererId = 18;
    texture = "mob/blaze.png";
    fireImmune = true;
    entityData.define<int8_t>(kDataFlags, 0);
    Blaze::registerAttributes();
}

void Blaze::registerAttributes() {
    getAttribute(SharedAttributes::attackDamage).setDefaultValue(6.0f);
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.23f);
    getAttribute(SharedAttributes::followRange).setDefaultValue(48.0f);
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 20.0f, 20.0f);
    health.resetToMaxValue();
}

bool Blaze::isOnFire() const {
    return entityData.getFlag(kDataFlags, 0);
}

void Blaze::setCharged(bool value) {
    if (value) {
        entityData.setFlag(kDataFlags, 0);
    } else {
        entityData.clearFlag(kDataFlags, 0);
    }
}

int32_t Blaze::getDeathLoot() const {
    return Item::blazeRod != nullptr ? Item::blazeRod->id : 0;
}

void Blaze::dropDeathLoot(int32_t looting) {
    const int32_t id = getDeathLoot();
    // The second test keeps the modulus below from being zero or wrapping round from a negative
    // number.
    if (id <= 0 || looting + 2 <= 0) {
        return;
    }
    // Without looting the draw is mod 2, giving 0 or 1 rods; looting 3 gives 0 to 4.
    const uint32_t count = random._genRandInt32() % static_cast<uint32_t>(looting + 2);
    for (uint32_t i = 0; i < count; ++i) {
        spawnAtLocation(id, 1);
    }
}

void Blaze::aiStep() {
    if (!level->isClientSide()) {
        if (isInWaterOrRain()) {
            hurt(EntityDamageSource(EntityDamageSource::kCauseDrown), 1);
        }
        // The counter starts at 0, so the first hosted tick already draws a new offset; after that
        // one is drawn every 100 ticks. The gaussian can make the offset negative, and the monster
        // then rises even for a target somewhat below its eyes.
        if (--nextHeightOffsetChangeTick <= 0) {
            nextHeightOffsetChangeTick = kHeightOffsetTicks;
            allowedHeightOffset = 0.5f + random.nextGaussian() * 3.0f;
        }
        Entity* target = getAttackTarget();
        if (target != nullptr &&
            target->pos.y + target->getHeadHeight() > pos.y + getHeadHeight() + allowedHeightOffset) {
            // Closes 30 percent of the gap to a climb speed of 0.3 each time: from 0 to 0.09, then
            // 0.153. It approaches 0.3 without passing it.
            motion.y += (0.3f - motion.y) * 0.3f;
        }
    }
    if (random._genRandInt32() % 24u == 0) {
        const float f1 = random.nextFloat();
        const float f2 = random.nextFloat();
        level->playSound(pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f, "fire.fire", 1.0f + f2, 0.3f + 0.7f * f1);
    }
    // Slows falling only; climbing speed is left alone. Runs on both sides.
    if (!onGround && motion.y < 0.0f) {
        motion.y *= 0.6f;
    }
    for (int32_t i = 0; i < 2; ++i) {
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        const float u3 = random.nextFloat();
        level->addParticle(
            kLargeSmoke,
            Vec3(pos.x + (u3 - 0.5f) * bbWidth, pos.y + u2 * bbHeight, pos.z + (u1 - 0.5f) * bbWidth), Vec3(),
            250);
    }
    Monster::aiStep();
}

void Blaze::checkHurtTarget(Entity& target, float distance) {
    // Besides the distance, the two boxes must overlap in height, so a target straight above or
    // below is not struck. A hit sets attackTime to 20, which also delays the burst, but
    // attackStep keeps its place.
    if (attackTime <= 0 && distance < kMeleeRange && bb.max.y > target.bb.min.y &&
        bb.min.y < target.bb.max.y) {
        attackTime = kMeleeCooldown;
        doHurtTarget(target);
        return;
    }
    if (distance >= kShootRange) {
        return;
    }
    const float dx = target.pos.x - pos.x;
    const float dy = (target.bb.min.y + target.bbHeight * 0.5f) - (pos.y + bbHeight * 0.5f);
    const float dz = target.pos.z - pos.z;
    // Step 1 charges for 60 ticks without firing. Steps 2, 3 and 4 each fire and wait 6 ticks.
    // Step 5 resets to 0, clears the flag and pauses for 100 ticks, so the test for more than 1
    // below fails and the burst is three shots.
    if (attackTime == 0) {
        ++attackStep;
        if (attackStep == 1) {
            attackTime = kChargeTicks;
            setCharged(true);
        } else if (attackStep <= 4) {
            attackTime = kShotGap;
        } else {
            attackTime = kPauseTicks;
            attackStep = 0;
            setCharged(false);
        }
        if (attackStep > 1) {
            level->broadcastLevelEvent(kEventShoot, pos, 0, nullptr);
            // The scatter grows with the square root of the distance: at 16 the factor is 2, at 4
            // it is 1. Only x and z are scattered; the height is aimed exactly.
            const float spread = std::sqrt(distance) * 0.5f;
            const float sz = dz + random.nextGaussian() * spread;
            const float sx = dx + random.nextGaussian() * spread;
            auto fireball = std::make_unique<SmallFireball>(*this, sx, dy, sz);
            fireball->setPos(fireball->pos.x, pos.y + bbHeight * 0.5f + 0.5f, fireball->pos.z);
            level->addEntity(std::move(fireball));
        }
    }
    // Turns the direction into a yaw where +z is 0 and +x is -90 degrees.
    yRot = std::atan2(dz, dx) * 180.0f / 3.1415927f - 90.0f;
    holdGround = true;
}
