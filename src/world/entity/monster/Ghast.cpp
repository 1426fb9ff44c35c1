/*
 * Steers, aims and fires in a single server step instead of using goals. Each step first handles
 * drifting to targetPoint, then refreshes the held player, then turns and moves the charge up or
 * down according to whether that player is near and visible. The charge ties the rest together: it
 * times the warning sound and the shot, and through a synchronised byte it selects the texture
 * clients draw. A fireball carries the saved explosion power, and hurt recognises one that a
 * player sent back.
 */
#include "world/entity/monster/Ghast.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/SavedRange.h"
#include "world/level/TileSource.h"
#include "world/level/net/LevelPackets.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;
constexpr float kDriftRange = 16.0f;
constexpr float kTargetSearchRange = 100.0f;
// The square of 64, compared with a squared distance to save the root. Players are searched for up
// to 100 away, so a held target may be too far to be faced or shot at.
constexpr float kShootRangeSqr = 4096.0f;
constexpr int32_t kChargeSound = 10;
constexpr int32_t kChargeShot = 20;
// From here the charge needs 60 steps with the player in sight to reach 20 again, while the first
// shot needs 20.
constexpr int32_t kChargeAfterShot = -40;
constexpr int32_t kRetargetTicks = 20;

// r mod n, or nothing drawn and 0 when n is not positive (looting -1).
uint32_t _drawBelow(Random& random, int32_t n) {
    return n > 0 ? random._genRandInt32() % static_cast<uint32_t>(n) : 0u;
}

} // namespace

Ghast::Ghast(TileSource& region) : FlyingMob(region) {
    rendererId = 17;
    texture = "mob/ghast.png";
    entityData.define<int8_t>(kDataCharging, 0);
    setSize(4.0f, 4.0f);
    setPos(pos);
    fireImmune = true;
    Ghast::registerAttributes();
}

void Ghast::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 10.0f, 10.0f);
    health.resetToMaxValue();
    getAttribute(SharedAttributes::followRange).setDefaultValue(100.0f);
}

const std::string& Ghast::getTexture() const {
    // The function returns a reference, so the string has to outlive the call; a static local
    // does.
    static const std::string shooting = "mob/ghast_shooting.png";
    return entityData.getByte(kDataCharging) != 0 ? shooting : texture;
}

bool Ghast::hurt(const EntityDamageSource& source, int32_t damage) {
    Entity* attacker = source.getEntity();
    Entity* projectile = source.getDamagingEntity();
    if (attacker != nullptr && attacker->getEntityTypeId() == kEntityTypePlayer && projectile != nullptr &&
        projectile->getEntityTypeId() == LargeFireball::kType) {
        // The damage of 1000 replaces the given amount and far exceeds the maximum health of 10.
        // The type check above is what makes the cast to Player below valid.
        FlyingMob::hurt(source, kReturnedFireballDamage);
        auto& player = static_cast<Player&>(*attacker);
        TelemetryEventPacket packet;
        packet.id = player.getOrCreateUniqueID();
        packet.type = TelemetryEventPacket::kMobInteraction;
        packet.value = kTelemetryReturnedFireball;
        player.sendNetworkPacket(packet);
        return true;
    }
    return FlyingMob::hurt(source, damage);
}

bool Ghast::checkSpawnRules() {
    // The draw comes first, so 19 of 20 attempts end before the base rule is evaluated.
    return random._genRandInt32() % 20u == 0 && FlyingMob::checkSpawnRules() && level->getDifficulty() != 0;
}

int32_t Ghast::getDeathLoot() const {
    return Item::sulphur != nullptr ? Item::sulphur->id : 0;
}

void Ghast::dropDeathLoot(int32_t looting) {
    uint32_t tears = random._genRandInt32() % 2u;
    // Adds 0 to looting. With looting 3 the total is 0 to 4 tears, and the powder below comes to 0
    // to 5.
    tears += _drawBelow(random, looting + 1);
    for (uint32_t i = 0; i < tears && Item::ghastTear != nullptr; ++i) {
        spawnAtLocation(Item::ghastTear->id, 1);
    }
    uint32_t powder = random._genRandInt32() % 3u;
    powder += _drawBelow(random, looting + 1);
    for (uint32_t i = 0; i < powder && Item::sulphur != nullptr; ++i) {
        spawnAtLocation(Item::sulphur->id, 1);
    }
}

int32_t Ghast::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    // One draw serves all pieces, so four pieces give 9 or 13 and nothing between.
    const int32_t bonus = static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
    return 5 + getArmorCount() * (1 + bonus);
}

bool Ghast::canReach(float distance) {
    // When distance is the gap between pos and targetPoint, each step is one block long. A
    // distance of 5.5 then tests the box at five places, leaving out the start and the end itself.
    const Vec3 step = (targetPoint - pos) / distance;
    AABB box = bb;
    for (int32_t i = 1; static_cast<float>(i) < distance; ++i) {
        box = box.move(step);
        if (!region->fetchAABBs(box, true).empty()) {
            return false;
        }
    }
    return true;
}

void Ghast::newServerAiStep() {
    if (!level->isClientSide() && level->getDifficulty() == 0) {
        remove();
    }
    ++idleCounter;
    checkDespawn(level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, -1.0f));
    // Stored before the charge changes below, so that the animation has the value of the previous
    // step.
    oCharge = charge;

    const Vec3 d = targetPoint - pos;
    const float dist2 = d.lengthSquared();
    // Picks a new point once the old one is less than 1 away or more than 60 away (3600 is 60
    // squared).
    if (dist2 < 1.0f || dist2 > 3600.0f) {
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        const float u3 = random.nextFloat();
        targetPoint = Vec3(pos.x + (u1 * 2.0f - 1.0f) * kDriftRange, pos.y + (u2 * 2.0f - 1.0f) * kDriftRange,
                           pos.z + (u3 * 2.0f - 1.0f) * kDriftRange);
    }
    if (floatDuration-- <= 0) {
        // The test above has already lowered the counter, so 0 becomes -1 and ends at 1 to 5 here.
        // The next impulse therefore comes 2 to 6 steps later.
        floatDuration += static_cast<int32_t>(random._genRandInt32() % 5u) + 2;
        const float dist = std::sqrt(dist2);
        if (canReach(dist)) {
            motion += d / dist * 0.1f;
        } else {
            // Aiming at its own position makes the next step find the point less than 1 away,
            // unless it has moved further, and draw a new one.
            targetPoint = pos;
        }
    }

    if (targetPlayer.isSet() && targetPlayer.lock() == nullptr) {
        // A set pointer that no longer locks means the player is gone; clearing it lets the search
        // below run at once.
        targetPlayer.set(nullptr);
    }
    // The counter falls only while a target is held, because the first condition skips the
    // decrement. Starting from 20, the search repeats on the 21st step.
    if (!targetPlayer.isSet() || retargetTime-- <= 0) {
        Player* nearest = level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, kTargetSearchRange);
        if (nearest != nullptr && !nearest->abilities.instabuild) {
            retargetTime = kRetargetTicks;
            targetPlayer.set(nearest);
        }
    }

    Player* target = targetPlayer.lock();
    if (target != nullptr && target->pos.distanceToSqr(pos) < kShootRangeSqr) {
        const float dx = target->pos.x - pos.x;
        // Measured from the height at which the fireball is created below, so the shot points at
        // the middle of the player.
        const float dy = (target->bb.min.y + target->bbHeight * 0.5f) - (pos.y + 0.5f + bbHeight * 0.5f);
        const float dz = target->pos.z - pos.z;
        // A target towards +z gives yaw 0 and one towards +x gives -90. The yaw has to be set
        // before getViewVector is asked where the fireball goes.
        yRot = yBodyRot = yHeadRot = -std::atan2(dx, dz) * kDegreesPerRadian;
        if (canSee(*target)) {
            // Tested before the increment, so the sound comes as the charge goes from 10 to 11,
            // and again if the charge falls back to 10 and rises.
            if (charge == kChargeSound) {
                level->broadcastLevelEvent(kEventCharge, pos, 0, nullptr);
            }
            if (++charge == kChargeShot) {
                level->broadcastLevelEvent(kEventShoot, pos, 0, nullptr);
                auto fireball = std::make_unique<LargeFireball>(*this, dx, dy, dz);
                // Has to be set before the fireball is handed to the level, since the pointer must
                // not be used after the move.
                fireball->explosionPower = explosionPower;
                const Vec3 view = getViewVector(1.0f);
                // Starts 4 along the view, because the ghast's own box reaches 2 from its centre.
                fireball->setPos(pos.x + view.x * 4.0f, pos.y + bbHeight * 0.5f + 0.5f,
                                 pos.z + view.z * 4.0f);
                level->addEntity(std::move(fireball));
                charge = kChargeAfterShot;
            }
        } else if (charge > 0) {
            // Only a positive charge decays. The negative pause after a shot stands still while
            // the player is hidden or far off, and passes only while the player is seen.
            --charge;
        }
    } else {
        yRot = yBodyRot = yHeadRot = -std::atan2(motion.x, motion.z) * kDegreesPerRadian;
        if (charge > 0) {
            --charge;
        }
    }

    if (!level->isClientSide()) {
        entityData.set<int8_t>(kDataCharging, charge > kChargeSound ? 1 : 0);
    }
}

void Ghast::addAdditionalSaveData(CompoundTag& tag) {
    FlyingMob::addAdditionalSaveData(tag);
    tag.putInt("ExplosionPower", explosionPower);
}

void Ghast::readAdditionalSaveData(const CompoundTag& tag) {
    FlyingMob::readAdditionalSaveData(tag);
    // Without the tag the current power stays, which is 1 for a new ghast; a saved value is
    // limited to the range a large fireball accepts.
    if (tag.contains("ExplosionPower", Tag::Int)) {
        explosionPower = SavedRange::clamp(tag.getInt("ExplosionPower"), 0, LargeFireball::kMaxExplosionPower,
                                           "ExplosionPower");
    }
}
