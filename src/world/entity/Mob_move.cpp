// A mob's movement physics, climbing, the walking animation, looking at and
// seeing other entities, and pushing them.

#include "world/entity/Mob.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

// Id that travel looks up on the worn armor; its level raises both the drag and the push in water.
constexpr int32_t kDepthEnchant = 7;
// The depth enchantment's highest level.
constexpr int32_t kDepthEnchantMaxLevel = 3;
// Used on the ground when no tile supplies a friction. It equals a tile friction of 0.6 times the
// 0.91 that applies off the ground.
constexpr float kAirFriction = 0.54600006f;
constexpr float kDegreesPerRadian = 180.0f * 0.31830987f;
// Below this horizontal speed a mob looks ahead at nothing.
constexpr float kStillSpeedSqr = 1.0e-12f;

} // namespace

// Turns the short way round by at most max degrees. From 350 to 10 with max 30, the wrapped
// difference is 20 and the result 370, so callers must accept angles outside one turn.
float Mob::rotlerp(float from, float to, float max) {
    const float d = Mth::clamp(Mth::wrapDegrees(to - from), -max, max);
    return from + d;
}

// Pulls value to within max degrees of anchor, where rotlerp limits the step instead. With anchor
// 0, value 100 and max 75, the difference of -100 is cut to -75 and the result is 75.
float Mob::clampRotation(float anchor, float value, float max) {
    const float d = Mth::clamp(Mth::wrapDegrees(anchor - value), -max, max);
    return anchor - d;
}

// The feet's tile counts if it is a ladder or a vine; log2 counts only when it lies ahead in the
// direction of motion. The height comes from the bottom of the box, not from pos.y.
bool Mob::onLadder() {
    if (region == nullptr) {
        return false;
    }
    const int32_t x = Mth::floorToInt(pos.x);
    const int32_t y = Mth::floorToInt(bb.min.y);
    const int32_t z = Mth::floorToInt(pos.z);
    const TileID here = region->getTile(x, y, z);
    if ((Tile::ladder != nullptr && here == Tile::ladder->id) ||
        (Tile::vine != nullptr && here == Tile::vine->id)) {
        return true;
    }
    // Standing still, there is nothing ahead to look at.
    const float speedSqr = motion.x * motion.x + motion.z * motion.z;
    // Written as a negated comparison so that a NaN speed also leaves here. Passing it guarantees
    // a length above zero for the division below.
    if (!(speedSqr > kStillSpeedSqr) || Tile::log2 == nullptr) {
        return false;
    }
    const float length = std::sqrt(speedSqr);
    // Dividing by the length makes the step exactly one block long, so the same neighbor is tested
    // at a crawl and at a sprint.
    const TileID ahead = region->getTile(Mth::floorToInt(pos.x + motion.x / length), y,
                                         Mth::floorToInt(pos.z + motion.z / length));
    return ahead == Tile::log2->id;
}

void Mob::travel(float strafe, float forward) {
    if (isImmobile()) {
        return;
    }
    if (isInWater()) {
        float depth = static_cast<float>(
            std::clamp(EnchantHelper::getBestLevelOnArmor(kDepthEnchant, *this), 0, kDepthEnchantMaxLevel));
        // Off the ground the enchantment counts half, so level 3 acts as 1.5.
        if (!onGround) {
            depth *= 0.5f;
        }
        float friction = 0.8f;
        float accel = 0.02f;
        if (depth > 0.0f) {
            const float max = static_cast<float>(kDepthEnchantMaxLevel);
            // Both values slide with depth. At 3, friction is about 0.546 and accel equals
            // getSpeed(); at 1.5 they lie halfway, with friction about 0.673.
            friction = 0.8f - depth * 0.25399995f / max;
            accel = (getSpeed() - 0.02f) * depth / max + 0.02f;
        }
        const float yBefore = pos.y;
        moveRelative(strafe, forward, accel);
        move(motion.x, motion.y, motion.z);
        motion.x *= friction;
        motion.y = motion.y * 0.8f - 0.02f;
        motion.z *= friction;
        // Pushing against a bank lifts the mob out if there is room 0.6 above its height before
        // the move. Taking off pos.y - yBefore keeps a rise already made in this move from being
        // counted twice.
        if (horizontalCollision && isFree(motion.x, motion.y + 0.6f - pos.y + yBefore, motion.z)) {
            motion.y = 0.3f;
        }
        return;
    }
    if (isInLava()) {
        const float yBefore = pos.y;
        moveRelative(strafe, forward, 0.02f);
        move(motion.x, motion.y, motion.z);
        // Lava halves all three axes before the sinking is applied, and the depth enchantment
        // plays no part.
        motion *= 0.5f;
        motion.y -= 0.02f;
        if (horizontalCollision && isFree(motion.x, motion.y + 0.6f - pos.y + yBefore, motion.z)) {
            motion.y = 0.3f;
        }
        return;
    }

    // The column is fixed before the move, so both friction lookups below use the tile under the
    // starting position.
    const int32_t x = Mth::floorToInt(pos.x);
    const int32_t z = Mth::floorToInt(pos.z);
    float friction1 = 0.91f;
    if (onGround) {
        friction1 = kAirFriction;
        if (region != nullptr) {
            const int32_t feet = Mth::floorToInt(bb.min.y);
            TileID ground = region->getTile(x, feet, z);
            if (ground == 0) {
                ground = region->getTile(x, feet - 1, z);
            }
            if (ground != 0 && Tile::tiles[ground] != nullptr) {
                friction1 = Tile::tiles[ground]->getFriction() * 0.91f;
            }
        }
    }
    // The cube makes slippery ground hard to push off from. A tile friction of 0.6 gives a factor
    // of about 1, so accel is getSpeed(); 0.98 gives about 0.23 of it. Off the ground flyingSpeed
    // is used instead.
    const float accel =
        onGround ? 0.16277137f / (friction1 * friction1 * friction1) * getSpeed() : flyingSpeed;
    moveRelative(strafe, forward, accel);

    // This second factor slows the motion after the move, while friction1 only sets the push. It
    // is read half a block below the box.
    float friction2 = 0.91f;
    if (onGround) {
        friction2 = kAirFriction;
        if (region != nullptr) {
            const TileID ground = region->getTile(x, Mth::floorToInt(bb.min.y - 0.5f), z);
            if (ground != 0 && Tile::tiles[ground] != nullptr) {
                friction2 = Tile::tiles[ground]->friction * 0.91f;
            }
        }
    }
    // Asked once before the move and kept, because move may carry the mob out of the ladder's tile
    // before the wall test below.
    const bool climbing = onLadder();
    if (climbing) {
        fallDistance = 0.0f;
        if (static_cast<double>(motion.y) < -0.15) {
            motion.y = -0.15f;
        }
        // The fall is already held to 0.15 a tick here; sneaking stops it altogether, so the mob
        // hangs in place.
        if (isSneaking() && motion.y < 0.0f) {
            motion.y = 0.0f;
        }
    }
    move(motion.x, motion.y, motion.z);
    // Pressing into the wall climbs. After the gravity line below, 0.2 becomes (0.2 - 0.08) *
    // 0.98, about 0.118 blocks a tick.
    if (horizontalCollision && climbing) {
        motion.y = 0.2f;
    }
    // Gravity comes off before the drag, so a long fall approaches 3.92 blocks a tick and never
    // passes it.
    motion.y = (motion.y - 0.08f) * 0.98f;
    motion.x *= friction2 * frictionModifier;
    motion.z *= friction2 * frictionModifier;
}

void Mob::updateWalkAnimation() {
    walkAnimSpeedO = walkAnimSpeed;
    // The old speed is already copied, so a rider's animation holds still with no jump between old
    // and new.
    if (riding != nullptr) {
        return;
    }
    float scale = walkAnimScale;
    if (isOnFire() || hurtTime != 0) {
        scale *= 1.5f;
    }
    if (!onGround && motion.y > 0.0f) {
        scale *= 0.35f;
    }
    const float dx = pos.x - posOld.x;
    const float dz = pos.z - posOld.z;
    float d = std::sqrt(dx * dx + dz * dz) * 4.0f;
    // A mob turning on the spot still shuffles its feet: a body turn of 4 degrees gives 0.2, and
    // 10 degrees or more gives 0.5.
    if (d == 0.0f) {
        d = std::min(std::fabs(yBodyRot - yBodyRotO) * 0.05f, 0.5f);
    }
    d = std::min(d, 1.0f);
    // Closes 40 percent of the gap each call, so the legs start and stop smoothly. From rest, a
    // step of 0.1 blocks at scale 1 gives d = 0.4 and a speed of 0.16.
    walkAnimSpeed += (d * scale - walkAnimSpeed) * 0.4f;
    walkAnimPos += walkAnimSpeed;
}

void Mob::lookAt(Entity& entity, float yawLimit, float pitchLimit) {
    const float dx = entity.pos.x - pos.x;
    const float dz = entity.pos.z - pos.z;
    const float eyes = pos.y + getHeadHeight();
    // Mobs are looked at in the eyes, other entities at the middle of their box.
    const float dy = entity.isMob() ? entity.pos.y + entity.getHeadHeight() - eyes
                                    : (entity.bb.min.y + entity.bb.max.y) / 2.0f - eyes;
    const float a = std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * kDegreesPerRadian;
    xRot = -rotlerp(xRot, a, pitchLimit);
    // atan2 measures from the x axis while a yaw of 0 faces along positive z, hence the 90 degrees
    // taken off.
    yRot = rotlerp(yRot, std::atan2(dz, dx) * kDegreesPerRadian - 90.0f, yawLimit);
}

// Clips a line from eye to eye; the view is clear when nothing is hit. Without a region nothing
// can be seen.
bool Mob::canSee(Entity& entity) {
    if (region == nullptr) {
        return false;
    }
    HitResult hit;
    region->clip(hit, Vec3(pos.x, pos.y + getHeadHeight(), pos.z),
                 Vec3(entity.pos.x, entity.pos.y + entity.getHeadHeight(), entity.pos.z), false, false);
    return !hit.isHit();
}

HitResult Mob::pick(float range, float a, bool hitLiquids) {
    HitResult hit;
    if (region == nullptr) {
        return hit;
    }
    const Vec3 from = getInterpolatedPos(a);
    const Vec3 to = from + getViewVector(a) * range;
    region->clip(hit, from, to, hitLiquids, false);
    return hit;
}

void Mob::pushEntities() {
    if (isSleeping() || region == nullptr) {
        return;
    }
    // The box grows sideways only, so entities above or below are not drawn in by the margin.
    const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(0.2f, 0.0f, 0.2f)));
    bool lastVehicleNear = false;
    for (Entity* entity : near) {
        if (entity == this || entity->isType(kEntityTypePlayer)) {
            continue;
        }
        if (entity == lastVehicle) {
            lastVehicleNear = true;
        }
        // A mob and the vehicle it last rode do not push each other, whichever of the two runs
        // this loop.
        if (entity->isPushable() && entity->getEntityTypeId() != ItemEntity::kType && entity != lastVehicle &&
            entity->lastVehicle != this) {
            entity->push(*this);
        }
    }
    // The exemption ends once the old vehicle is out of the grown box. Clearing it inside the loop
    // would let a later entry be judged without it.
    if (!lastVehicleNear) {
        lastVehicle = nullptr;
    }
}

void Mob::playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) {
    if (onLadder() && Tile::ladder != nullptr) {
        const Tile::SoundType& sound = *Tile::ladder->soundType;
        playSound(sound.stepSound, sound.volume * 0.25f, sound.pitch);
        return;
    }
    Entity::playStepSound(x, y, z, tile);
}

void Mob::buildDebugInfo(std::string& out) {
    goalSelector->buildDebugInfo(out);
}
