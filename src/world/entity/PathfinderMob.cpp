/*
 * Walks a mob along paths, toward an attack target or to a random spot nearby. Each thinking step
 * checks the target, may replace the path, and turns the next path node into a yaw, movement
 * inputs and a jump flag, which Mob::aiStep then feeds to travel. The target is kept as a unique
 * id, with -1 for none, and looked up again each step, so no pointer to it is held between ticks.
 * A null path means there is nowhere to go, and the step falls back on Mob::serverAiStep.
 */
#include "world/entity/PathfinderMob.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "world/level/Level.h"
#include "world/level/pathfinder/Path.h"

#include <cmath>

namespace {

constexpr float kChaseRange = 16.0f;
constexpr float kStrollRange = 10.0f;
constexpr float kForgetDistance = 32.0f;
constexpr float kDegreesPerRadian = 180.0f * 0.31830987f;
constexpr float kPi = 3.14159265f;

} // namespace

// Defined here, where Path is a complete type, because destroying a unique_ptr to it needs the
// full definition.
PathfinderMob::~PathfinderMob() = default;

Entity* PathfinderMob::getAttackTarget() {
    if (attackTarget == -1 || level == nullptr) {
        return nullptr;
    }
    return level->getEntity(attackTarget, false);
}

void PathfinderMob::setAttackTarget(Entity* entity) {
    attackTarget = entity != nullptr ? entity->getOrCreateUniqueID() : -1;
}

// Out of sight alone does not lose the target; it must also be more than 32 blocks away. Only the
// id is cleared, so the running serverAiStep still uses its own pointer until it ends.
void PathfinderMob::checkCantSeeTarget(Entity&, float distance) {
    if (distance > kForgetDistance) {
        attackTarget = -1;
    }
}

bool PathfinderMob::isWithinRestriction(const TilePos& pos) const {
    if (restrictRadius == kNoRestriction) {
        return true;
    }
    const float dx = static_cast<float>(pos.x - restrictCenter.x);
    const float dy = static_cast<float>(pos.y - restrictCenter.y);
    const float dz = static_cast<float>(pos.z - restrictCenter.z);
    // The border itself is outside: with radius 5, an offset of 3, 4, 0 gives 25 < 25 and fails.
    return dx * dx + dy * dy + dz * dz < restrictRadius * restrictRadius;
}

bool PathfinderMob::checkSpawnRules() {
    const TilePos feet(Mth::floorToInt(pos.x), Mth::floorToInt(bb.min.y), Mth::floorToInt(pos.z));
    return Mob::checkSpawnRules() && rateTargetPosition(feet) >= 0.0f;
}

std::unique_ptr<Path> PathfinderMob::_findPathTo(Entity& target, float range) {
    return level->findPath(*this, target, range, true, false, false, true);
}

// Rates ten random spots, up to 6 blocks away sideways and 3 up or down, and walks to the best. On
// a tie the earlier spot stays. If none beats the starting value, the present path is kept.
void PathfinderMob::findRandomStrollLocation() {
    bool found = false;
    TilePos best;
    float bestValue = -99999.0f;
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t z = Mth::floorToInt(pos.z + static_cast<float>(random._genRandInt32() % 13u) - 6.0f);
        const int32_t y = Mth::floorToInt(pos.y + static_cast<float>(random._genRandInt32() % 7u) - 3.0f);
        const int32_t x = Mth::floorToInt(pos.x + static_cast<float>(random._genRandInt32() % 13u) - 6.0f);
        const TilePos candidate(x, y, z);
        const float value = rateTargetPosition(candidate);
        if (value > bestValue) {
            bestValue = value;
            best = candidate;
            found = true;
        }
    }
    if (found) {
        path = level->findPath(*this, best.x, best.y, best.z, kStrollRange, true, false, false, true);
    }
}

void PathfinderMob::serverAiStep() {
    if (fleeTime > 0) {
        --fleeTime;
    }
    holdGround = shouldHoldGround();

    Entity* target = nullptr;
    if (attackTarget == -1) {
        // A target found in this step is only given a path; the sight check and checkHurtTarget
        // start with the next step.
        target = findAttackTarget();
        if (target != nullptr) {
            path = _findPathTo(*target, kChaseRange);
            attackTarget = target->getOrCreateUniqueID();
        }
    } else {
        target = level->getEntity(attackTarget, false);
        if (target != nullptr && target->isAlive()) {
            attackTarget = target->getOrCreateUniqueID();
            const float distance = (target->pos - pos).length();
            if (canSee(*target)) {
                checkHurtTarget(*target, distance);
            } else {
                checkCantSeeTarget(*target, distance);
            }
        } else {
            attackTarget = -1;
            target = nullptr;
        }
    }

    if (!holdGround) {
        // Paths are costly, so a chase renews its path on about 1 step in 20. A chase that misses
        // this roll goes on to the stroll test, so it can be diverted too.
        if (target != nullptr && (path == nullptr || random._genRandInt32() % 20u == 0)) {
            path = _findPathTo(*target, kChaseRange);
        } else if (((path == nullptr && random._genRandInt32() % 180u == 0) ||
                    random._genRandInt32() % 120u == 0 || (fleeTime > 0 && fleeTime % 8 == 1)) &&
                   idleCounter < 100) {
            findRandomStrollLocation();
        }
    }

    const int32_t feet = Mth::floorToInt(bb.min.y + 0.5f);
    const bool inWater = isInWater();
    const bool inLava = isInLava();
    xRot = 0.0f;
    // Also gives up a good path about once in 100 steps, which stops the mob for a moment.
    if (path == nullptr || random._genRandInt32() % 100u == 0) {
        Mob::serverAiStep();
        path.reset();
        return;
    }

    // A node counts as reached within twice the body's width, measured sideways only: 1.2 blocks
    // for a width of 0.6.
    const float reach = bbWidth * 2.0f;
    // Centers the body over the tiles it covers. A width of 0.6 gives 0.5, the middle of one tile;
    // 1.4 gives 1.0, the middle of two.
    const float k = static_cast<float>(Mth::truncToInt(bbWidth + 1.0f)) * 0.5f;
    bool hasPoint = false;
    Vec3 point;
    while (!path->isDone()) {
        const PathNode& node = path->get(path->getIndex());
        point =
            Vec3(static_cast<float>(node.x) + k, static_cast<float>(node.y), static_cast<float>(node.z) + k);
        const float dx = point.x - pos.x;
        const float dz = point.z - pos.z;
        if (dx * dx + dz * dz >= reach * reach) {
            hasPoint = true;
            break;
        }
        path->next();
    }
    if (!hasPoint) {
        path.reset();
    }

    jumping = false;
    if (hasPoint) {
        forwardInput = getSpeed();
        const float wanted = std::atan2(point.z - pos.z, point.x - pos.x) * kDegreesPerRadian - 90.0f;
        // The turn is limited to 30 degrees a step, so the mob curves toward a node behind it.
        yRot += Mth::clamp(Mth::wrapDegrees(wanted - yRot), -30.0f, 30.0f);
        if (holdGround && target != nullptr) {
            const float turned = yRot;
            yRot = std::atan2(target->pos.z - pos.z, target->pos.x - pos.x) * kDegreesPerRadian - 90.0f;
            // Splits the speed for a mob that faces its target while moving. When the path leads
            // straight at the target, a is 90 degrees, so strafe is -speed and forward about 0: it
            // circles instead of closing in.
            const float a = (turned - yRot) * kPi / 180.0f + kPi / 2.0f;
            const SineTable& table = SineTable::instance();
            const float speed = forwardInput;
            strafeInput = -speed * table.sin(a);
            forwardInput = speed * table.cos(a);
        }
        // feet is rounded from half a block up, so at a height of 63.6 it is 64 and a node at 64
        // needs no jump.
        if (point.y - static_cast<float>(feet) > 0.0f) {
            jumping = true;
        }
    }
    if (target != nullptr) {
        lookAt(*target, 30.0f, 30.0f);
    }
    // A null path here means it ran out in this very step, as the earlier test has already left
    // without one.
    if (horizontalCollision && path == nullptr) {
        jumping = true;
    }
    // Jumping on about 4 steps in 5 keeps the mob afloat, since aiStep turns the flag into lift in
    // water and lava.
    if (random.nextFloat() < 0.8f && (inWater || inLava)) {
        jumping = true;
    }
}

void PathfinderMob::addAdditionalSaveData(CompoundTag& tag) {
    Mob::addAdditionalSaveData(tag);
    tag.putInt64("AttackID", attackTarget);
}

void PathfinderMob::readAdditionalSaveData(const CompoundTag& tag) {
    Mob::readAdditionalSaveData(tag);
    attackTarget = tag.contains("AttackID", Tag::Type::Int64) ? tag.getInt64("AttackID") : 0;
}
