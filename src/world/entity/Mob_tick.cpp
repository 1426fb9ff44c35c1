// A mob's tick: the order of its steps, its per-tick bookkeeping and the
// parts of its thinking that exist so far.

#include "world/entity/Mob.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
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

} // namespace

void Mob::tick() {
    Entity::tick();
    if (onLadder()) {
        fallDistance = 0.0f;
    }
    if (arrowCount > 0) {
        // The timer is loaded and counted down in the same tick, so one arrow goes every 60 ticks
        // for as long as any are left.
        if (removeArrowTime <= 0) {
            removeArrowTime = kArrowRemovalTime;
        }
        if (--removeArrowTime <= 0) {
            --arrowCount;
        }
    }
    interpolator.tick(*this);
    aiStep();
    // The body's turning toward the motion and the walking animation come
    // with the movement step.
    if (!level->isClientSide() && entityData.isDirty()) {
        // Sent after aiStep, so data changed while thinking or moving goes out in the same tick.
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
        // The roll is made on every 16th count only, and its chance grows with the time since the
        // last sound: at a count of 400 it is 401 in 2000. The cast to signed matters, because the
        // counter restarts below zero and an unsigned comparison would turn that into a huge
        // value.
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
    // The attackers are cleared before their timers count down. A timer of 1 keeps its attacker
    // through this tick, falls to 0 further down, and the next tick clears it.
    if (lastHurtByMobTimer <= 0) {
        setLastHurtByMob(nullptr);
    }
    if (lastHurtByPlayerTime <= 0) {
        setLastHurtByPlayer(nullptr);
    }
    // Runs on every tick without health, since _tickDeath counts its own calls.
    if (getWholeHealth() <= 0) {
        _tickDeath();
    }
    if (lastHurtByMobTimer > 0) {
        --lastHurtByMobTimer;
    }
    if (lastHurtByPlayerTime > 0) {
        --lastHurtByPlayerTime;
    }

    // A mob without health no longer ticks its attributes, so nothing that works through those
    // ticks can revive it during the death count.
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

    // Sprinting kicks up bits of the tile 0.2 below the feet. They fly against the motion, and an
    // invisible tile with a render shape of -1 gives none.
    if (isSprinting() && !isInWater() && region != nullptr) {
        const TileID below = region->getTile(TilePos(
            Mth::floorToInt(pos.x), Mth::floorToInt(pos.y - 0.2f - heightOffset), Mth::floorToInt(pos.z)));
        const Tile* tile = Tile::tiles[below];
        if (below != 0 && tile != nullptr && tile->renderShape != -1) {
            Random& shared = getSharedRandom();
            // Separate statements fix the order of the draws, rz first; as arguments of one call
            // their order would be unspecified.
            const float rz = shared.nextFloat();
            const float rx = shared.nextFloat();
            level->addParticle(
                ParticleType::Terrain,
                Vec3(pos.x + (rx - 0.5f) * bbWidth, bb.min.y + 0.1f, pos.z + (rz - 0.5f) * bbWidth),
                Vec3(-4.0f * motion.x, 0.15f, -4.0f * motion.z), below);
        }
    }

    // The old angles are copied last, so a turn made after this point shows up as a difference.
    // updateWalkAnimation reads that difference for the body.
    animStepO = animStep;
    yBodyRotO = yBodyRot;
    yHeadRotO = yHeadRot;
    yRotO = yRot;
    xRotO = xRot;
}

// Counts down the air under water and hurts the mob when it runs out. The dead, water creatures
// and mobs with water breathing leave first, with their supply untouched.
void Mob::_breathe() {
    if (!isAlive() || isType(kMobCategoryWaterCreature) || hasEffect(MobEffect::kWaterBreathing)) {
        return;
    }
    const int32_t respiration = EnchantHelper::getBestLevelOnArmor(kRespirationEnchant, *this);
    if (!isUnderLiquid(Material::water)) {
        // One moment out of the water refills everything: 300 without the enchantment, 1200 at
        // level 3.
        airSupply = 300 * (respiration + 1);
        return;
    }
    --airSupply;
    // A saved supply may already lie below the mark.
    if (airSupply > -20 * (respiration + 1)) {
        return;
    }
    // Restarting from 0 rather than 300 makes later damage come faster. Without the enchantment
    // the first hurt comes after 320 ticks and the next ones 20 apart; at level 3 it is 1280 and
    // then 80.
    airSupply = 0;
    for (int32_t i = 0; i < 8; ++i) {
        // The difference of two draws lies between -1 and 1 and gathers around 0, so most bubbles
        // appear close to the mob.
        const float dx = random.nextFloat() - random.nextFloat();
        const float dy = random.nextFloat() - random.nextFloat();
        const float dz = random.nextFloat() - random.nextFloat();
        level->addParticle(ParticleType::Bubble, Vec3(pos.x + dx, pos.y + dy, pos.z + dz), motion, 0);
    }
    hurt(EntityDamageSource(EntityDamageSource::kCauseDrown), 2);
    // A drowning rider leaves a mount that is itself a mob, but stays on other vehicles. Only the
    // server decides this.
    if (!level->isClientSide() && riding != nullptr && riding->isMob()) {
        stopRiding(false);
    }
}

// Acts on the first call that takes deathTime past kDeathTime. The count is saved with the mob, so
// a reload carries on from where it stood.
void Mob::_tickDeath() {
    if (++deathTime <= kDeathTime) {
        return;
    }
    // A player is only marked dead and stays in the world, without the particles.
    if (isType(kEntityTypePlayer)) {
        dead = true;
        return;
    }
    // The loop below still reads the position, the box size and the level, so remove must leave
    // this object alive.
    remove();
    for (int32_t i = 0; i < kPoofParticles; ++i) {
        // The product of two draws from -1 to 1 favors slow particles, with 0.02 as the limit on
        // each axis.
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

// Riding passes the run value on to oRun and clears it, and keeps a fall from building up to hurt
// the mob when it gets off.
void Mob::rideTick() {
    Entity::rideTick();
    oRun = run;
    run = 0.0f;
    fallDistance = 0.0f;
}

// The order matters: thinking sets the inputs and the jump flag, the jump changes the motion,
// travel uses both, and pushing works from the new position.
void Mob::aiStep() {
    const bool client = level->isClientSide();
    if (!client && canPickUpLoot && isAlive() && region != nullptr) {
        const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(1.0f, 0.0f, 1.0f)));
        for (Entity* entity : near) {
            // The list was gathered before the loop, so an item taken or merged away meanwhile is
            // still in it; the removed flag filters it out.
            if (entity->getEntityTypeId() == ItemEntity::kType && !entity->removed &&
                static_cast<ItemEntity*>(entity)->pickupDelay <= 0) {
                pickUpItem(*static_cast<ItemEntity*>(entity));
            }
        }
    }
    // Everything a past tick left behind is cleared, or the mob would slide on or jump once it can
    // move again.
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
    // In a liquid the flag adds a little lift each tick; on land it starts a jump only from the
    // ground, so holding it does not jump again in mid-air.
    if (jumping) {
        if (isInWater() || isInLava()) {
            motion.y += 0.04f;
        } else if (onGround) {
            jumpFromGround();
        }
    }
    // Without fresh values from the thinking step the inputs fade out instead of stopping dead.
    strafeInput *= 0.98f;
    forwardInput *= 0.98f;
    turnSpeed *= 0.9f;
    travel(strafeInput, forwardInput);
    pushEntities();
}

void Mob::newServerAiStep() {
    ++idleCounter;
    checkDespawn(level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, -1.0f));
    // Cleared before customServerAiStep, so a jump asked for there survives until aiStep reads it.
    jumping = false;
    // The sensing cache, the two goal lists and the navigation tick here,
    // and the move, look and jump controls after customServerAiStep.
    customServerAiStep();
}

// Stands the mob still by clearing both inputs. PathfinderMob::serverAiStep falls back on it when
// it has no path or gives one up, so there idleCounter advances only on those ticks.
void Mob::serverAiStep() {
    ++idleCounter;
    checkDespawn(level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, -1.0f));
    strafeInput = 0.0f;
    forwardInput = 0.0f;
    // Looking at a near player and turning at random come with the
    // movement step.
}

// Replaces the vertical motion instead of adding to it. A boost of amplifier 0 adds 0.1. A
// sprinting jump also gains 0.2 along the yaw: 0 degrees pushes toward positive z, 90 toward
// negative x.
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
