// A mob's tick: the order of its steps, its per-tick bookkeeping, the body's
// turning and the two kinds of AI step.

#include "world/entity/Mob.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/control/BodyControl.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/tile/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kRespirationEnchant = 6;
constexpr int32_t kArrowRemovalTime = 60;
constexpr int32_t kPoofParticles = 20;
constexpr float kLookRange = 8.0f;

// `previous` moved by whole turns to within [-180, 180) of `current`.
float _nearAngle(float previous, float current) {
    if (!std::isfinite(previous) || !std::isfinite(current)) {
        return previous;
    }
    while (previous - current < -180.0f) {
        previous += 360.0f;
    }
    while (previous - current >= 180.0f) {
        previous -= 360.0f;
    }
    return previous;
}

} // namespace

void Mob::tick() {
    Entity::tick();
    if (onLadder()) {
        fallDistance = 0.0f;
    }
    if (arrowCount > 0) {
        if (removeArrowTime <= 0) {
            removeArrowTime = kArrowRemovalTime;
        }
        if (--removeArrowTime <= 0) {
            --arrowCount;
        }
    }
    interpolator.tick(*this);
    aiStep();

    const float dx = pos.x - posOld.x;
    const float dz = pos.z - posOld.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    float targetYaw = yBodyRot;
    float runTarget = 0.0f;
    float step = 0.0f;
    if (distance > 0.05f) {
        runTarget = 1.0f;
        step = distance * 3.0f;
        targetYaw = std::atan2(dz, dx) * 57.295776f - 90.0f;
    }
    if (attackAnim > 0.0f) {
        targetYaw = yRot;
    }
    if (!onGround) {
        runTarget = 0.0f;
    }
    oRun = run;
    run += (runTarget - run) * 0.3f;
    if (usesGoalAi()) {
        bodyControl->tick();
    } else {
        yBodyRot += Mth::wrapDegrees(targetYaw - yBodyRot) * 0.3f;
        float e = Mth::wrapDegrees(yRot - yBodyRot);
        const bool backwards = e < -90.0f || e >= 90.0f;
        e = Mth::clamp(e, -75.0f, 75.0f);
        yBodyRot = yRot - e;
        if (e * e > 2500.0f) {
            yBodyRot += e * 0.2f;
        }
        if (backwards) {
            step = -step;
        }
    }
    yRotO = _nearAngle(yRotO, yRot);
    yBodyRotO = _nearAngle(yBodyRotO, yBodyRot);
    xRotO = _nearAngle(xRotO, xRot);
    yHeadRotO = _nearAngle(yHeadRotO, yHeadRot);
    updateWalkAnimation();
    animStep += step;

    if (!level->isClientSide() && entityData.isDirty()) {
        SetEntityDataPacket packet(getOrCreateUniqueID(), entityData.packDirty());
        if (level->packetSender != nullptr) {
            level->packetSender->send(packet);
        }
    }
}

void Mob::baseTick() {
    oAttackAnim = attackAnim;
    Entity::baseTick();

    if (!isImmobile()) {
        const int32_t before = ambientSoundTime++;
        if (before % 16 == 0 && static_cast<int32_t>(random._genRandInt32() % 2000u) < ambientSoundTime) {
            ambientSoundTime = -getAmbientSoundInterval();
            playAmbientSound();
        }
    }

    if (isAlive() && isInWall()) {
        hurt(EntityDamageSource(EntityDamageSource::kCauseInWall), 1);
    }
    _breathe();

    oTilt = tilt;
    if (attackTime > 0) {
        --attackTime;
    }
    if (hurtTime > 0) {
        --hurtTime;
    }
    if (invulnerableTime > 0) {
        --invulnerableTime;
    }
    if (lastHurtByMobTimer <= 0) {
        setLastHurtByMob(nullptr);
    }
    if (lastHurtByPlayerTime <= 0) {
        setLastHurtByPlayer(nullptr);
    }
    if (getWholeHealth() <= 0) {
        _tickDeath();
    }
    if (lastHurtByMobTimer > 0) {
        --lastHurtByMobTimer;
    }
    if (lastHurtByPlayerTime > 0) {
        --lastHurtByPlayerTime;
    }

    if (getHealth() > 0.0f) {
        // By index: a delegate's damage event may reach the table.
        for (size_t i = 0; i < attributes->instances.size(); ++i) {
            attributes->instances[i].tick();
        }
    }
    if (level->isClientSide()) {
        // Nothing sends a client copy's changes: the list would only grow.
        attributes->clearDirtyAttributes();
    } else {
        sendDirtyData();
    }
    tickEffects();

    if (isSprinting() && !isInWater() && region != nullptr) {
        const TileID below = region->getTile(TilePos(
            Mth::floorToInt(pos.x), Mth::floorToInt(pos.y - 0.2f - heightOffset), Mth::floorToInt(pos.z)));
        const Tile* tile = Tile::tiles[below];
        if (below != 0 && tile != nullptr && tile->renderShape != -1) {
            Random& shared = getSharedRandom();
            const float rz = shared.nextFloat();
            const float rx = shared.nextFloat();
            level->addParticle(
                ParticleType::Terrain,
                Vec3(pos.x + (rx - 0.5f) * bbWidth, bb.min.y + 0.1f, pos.z + (rz - 0.5f) * bbWidth),
                Vec3(-4.0f * motion.x, 0.15f, -4.0f * motion.z), below);
        }
    }

    animStepO = animStep;
    yBodyRotO = yBodyRot;
    yHeadRotO = yHeadRot;
    yRotO = yRot;
    xRotO = xRot;
}

void Mob::_breathe() {
    if (!isAlive() || isType(kMobCategoryWaterCreature) || hasEffect(MobEffect::kWaterBreathing)) {
        return;
    }
    const int32_t respiration = EnchantHelper::getBestLevelOnArmor(kRespirationEnchant, *this);
    if (!isUnderLiquid(Material::water)) {
        airSupply = 300 * (respiration + 1);
        return;
    }
    --airSupply;
    // A saved supply may already lie below the mark.
    if (airSupply > -20 * (respiration + 1)) {
        return;
    }
    airSupply = 0;
    for (int32_t i = 0; i < 8; ++i) {
        const float dx = random.nextFloat() - random.nextFloat();
        const float dy = random.nextFloat() - random.nextFloat();
        const float dz = random.nextFloat() - random.nextFloat();
        level->addParticle(ParticleType::Bubble, Vec3(pos.x + dx, pos.y + dy, pos.z + dz), motion, 0);
    }
    hurt(EntityDamageSource(EntityDamageSource::kCauseDrown), 2);
    if (!level->isClientSide() && riding != nullptr && riding->isMob()) {
        stopRiding(false);
    }
}

void Mob::_tickDeath() {
    if (++deathTime <= kDeathTime) {
        return;
    }
    if (isType(kEntityTypePlayer)) {
        dead = true;
        return;
    }
    remove();
    for (int32_t i = 0; i < kPoofParticles; ++i) {
        const float mx = (random.nextFloat() * 2.0f - 1.0f) * (random.nextFloat() * 2.0f - 1.0f) * 0.02f;
        const float my = (random.nextFloat() * 2.0f - 1.0f) * (random.nextFloat() * 2.0f - 1.0f) * 0.02f;
        const float mz = (random.nextFloat() * 2.0f - 1.0f) * (random.nextFloat() * 2.0f - 1.0f) * 0.02f;
        const float px = bbWidth * random.nextFloat() * 2.0f - bbWidth;
        const float py = bbHeight * random.nextFloat();
        const float pz = bbWidth * random.nextFloat() * 2.0f - bbWidth;
        level->addParticle(ParticleType::Explode, Vec3(pos.x + px, pos.y + py, pos.z + pz), Vec3(mx, my, mz),
                           0);
    }
}

void Mob::rideTick() {
    Entity::rideTick();
    oRun = run;
    run = 0.0f;
    fallDistance = 0.0f;
}

void Mob::aiStep() {
    const bool client = level->isClientSide();
    if (!client && canPickUpLoot && isAlive() && region != nullptr) {
        const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(1.0f, 0.0f, 1.0f)));
        for (Entity* entity : near) {
            if (entity->getEntityTypeId() == ItemEntity::kType && !entity->removed &&
                static_cast<ItemEntity*>(entity)->pickupDelay <= 0) {
                pickUpItem(*static_cast<ItemEntity*>(entity));
            }
        }
    }
    if (isImmobile()) {
        jumping = false;
        strafeInput = 0.0f;
        forwardInput = 0.0f;
        turnSpeed = 0.0f;
        motion = Vec3();
    } else if (!client) {
        if (usesGoalAi()) {
            newServerAiStep();
        } else {
            serverAiStep();
            yHeadRot = yRot;
        }
    }
    if (jumping) {
        if (isInWater() || isInLava()) {
            motion.y += 0.04f;
        } else if (onGround) {
            jumpFromGround();
        }
    }
    strafeInput *= 0.98f;
    forwardInput *= 0.98f;
    turnSpeed *= 0.9f;
    travel(strafeInput, forwardInput);
    pushEntities();
}

void Mob::newServerAiStep() {
    ++idleCounter;
    checkDespawn(level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, -1.0f));
    jumping = false;
    sensing->reset();
    targetSelector->tick();
    goalSelector->tick();
    navigation->tick();
    customServerAiStep();
    moveControl->tick();
    lookControl->tick();
    jumpControl->tick();
}

void Mob::serverAiStep() {
    ++idleCounter;
    checkDespawn(level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, -1.0f));
    strafeInput = 0.0f;
    forwardInput = 0.0f;
    if (random.nextFloat() < 0.02f) {
        Player* near = level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, kLookRange);
        if (near != nullptr) {
            lookTarget = near->getOrCreateUniqueID();
            lookTime = static_cast<int32_t>(random._genRandInt32() % 20u) + 10;
        } else {
            turnSpeed = (random.nextFloat() - 0.5f) * 20.0f;
        }
    }
    if (lookTarget != -1) {
        Entity* looked = level->getEntity(lookTarget, false);
        lookTarget = -1;
        if (looked != nullptr) {
            lookAt(*looked, 10.0f, static_cast<float>(getMaxHeadXRot()));
            const int32_t before = lookTime--;
            const Vec3 d = looked->pos - pos;
            if (before > 0 && !looked->removed && d.lengthSquared() <= kLookRange * kLookRange) {
                lookTarget = looked->getOrCreateUniqueID();
            }
        }
    } else {
        if (random.nextFloat() < 0.05f) {
            turnSpeed = (random.nextFloat() - 0.5f) * 20.0f;
        }
        yRot += turnSpeed;
        xRot = defaultPitch;
    }
    if (isInWater() || isInLava()) {
        jumping = random.nextFloat() < 0.8f;
    }
}

void Mob::jumpFromGround() {
    motion.y = getJumpPower();
    if (const ActiveMobEffect* boost = getEffect(MobEffect::kJumpBoost)) {
        motion.y += static_cast<float>(boost->amplifier + 1) * 0.1f;
    }
    if (isSprinting()) {
        const float yaw = yRot * 0.017453292f;
        motion.x -= std::sin(yaw) * 0.2f;
        motion.z += std::cos(yaw) * 0.2f;
    }
}
