/*
 * Holds the rules shared by goals that give a mob a target. Derived goals pass candidates through
 * _canAttack before setting one, then canContinueToUse watches the chase and stop clears the
 * target. The reach cache spares a path search on each check, and unseenTicks counts how long the
 * target has been out of sight.
 */
#include "world/entity/ai/goal/TargetGoal.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/player/Player.h"

namespace {

bool isInvulnerablePlayer(const Mob& mob) {
    if (mob.getEntityTypeId() != kEntityTypePlayer) {
        return false;
    }
    const auto* player = dynamic_cast<const Player*>(&mob);
    return player != nullptr && player->abilities.invulnerable;
}

} // namespace

TargetGoal::TargetGoal(PathfinderMob& mob, float within, bool mustSee, bool mustReach)
    : mob(mob), within(within), mustSee(mustSee), mustReach(mustReach) {}

float TargetGoal::getFollowDistance() const {
    // The mob's own follow range, where it has one, overrides the distance given to the
    // constructor.
    if (mob.hasAttribute(SharedAttributes::followRange)) {
        return mob.getAttribute(SharedAttributes::followRange).getCurrentValue();
    }
    return within;
}

bool TargetGoal::isValidTarget(Mob& judge, Mob* candidate, bool allowInvulnerable, bool needSight) {
    if (candidate == nullptr || candidate == &judge || !candidate->isAlive()) {
        return false;
    }
    if (!judge.canAttack(candidate)) {
        return false;
    }
    if (!allowInvulnerable && isInvulnerablePlayer(*candidate)) {
        return false;
    }
    // Sight comes last, so a candidate already refused costs no sight check.
    return !needSight || mob.getSensing().canSee(*candidate);
}

bool TargetGoal::_canAttack(Mob* candidate) {
    if (!isValidTarget(mob, candidate, false, mustSee)) {
        return false;
    }
    if (!mob.isWithinRestriction(TilePos(candidate->pos))) {
        return false;
    }
    if (mustReach) {
        // Counts calls, not ticks. With 10 set, the next nine calls reuse the verdict and the
        // tenth searches for a path again.
        if (--reachCacheTime <= 0) {
            reachCache = kReachUnknown;
        }
        if (reachCache == kReachUnknown) {
            reachCache = canReach(*candidate) ? kReachable : kUnreachable;
        }
        if (reachCache == kUnreachable) {
            return false;
        }
    }
    return true;
}

bool TargetGoal::canReach(Mob& candidate) {
    reachCacheTime = 10 + static_cast<int32_t>(mob.random.nextInt(5));
    const std::unique_ptr<Path> path = mob.getNavigation().createPath(candidate);
    if (path == nullptr || path->getSize() == 0) {
        return false;
    }
    const PathNode& last = path->last();
    const int32_t dx = last.x - Mth::floorToInt(candidate.pos.x);
    const int32_t dz = last.z - Mth::floorToInt(candidate.pos.z);
    // The path may end up to 1.5 tiles away, height ignored: offsets (1, 1) give 2 and pass, (2,
    // 0) give 4 and fail.
    return static_cast<float>(dx * dx + dz * dz) <= 2.25f;
}

bool TargetGoal::canContinueToUse() {
    Mob* target = mob.getTarget();
    if (target == nullptr || !target->isAlive()) {
        return false;
    }
    const float follow = getFollowDistance();
    if (mob.pos.distanceToSqr(target->pos) > follow * follow) {
        return false;
    }
    if (mustSee) {
        if (mob.getSensing().canSee(*target)) {
            // One glimpse resets the count, so only an unbroken run of unseen checks ends the
            // chase.
            unseenTicks = 0;
        } else if (++unseenTicks > kMaxUnseenTicks) {
            return false;
        }
    }
    // A player who turns invulnerable during the chase is dropped too.
    return !isInvulnerablePlayer(*target);
}

void TargetGoal::stop() {
    mob.setTarget(nullptr);
}
