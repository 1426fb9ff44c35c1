#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>

class Mob;
class PathfinderMob;

// The base of the goals that choose a mob's attack target: which
// candidates are fit to attack, a cached verdict on whether one can be
// reached by a path, and the rule for keeping a target (alive, within the
// follow distance, seen at least every 60 steps when sight is required, not
// an invulnerable player). Stopping clears the target.
class TargetGoal : public Goal {
public:
    // The reach verdict.
    static constexpr int32_t kReachUnknown = 0;
    static constexpr int32_t kReachable = 1;
    static constexpr int32_t kUnreachable = 2;
    static constexpr int32_t kMaxUnseenTicks = 60;

    TargetGoal(PathfinderMob& mob, float within, bool mustSee, bool mustReach = false);

    bool canContinueToUse() override;
    void stop() override;

    // Valid, inside the mob's home area and, when required, reachable.
    bool _canAttack(Mob* candidate);
    // Alive, not the judge, one the judge attacks, not an invulnerable
    // player unless allowed, and seen by the goal's mob when required.
    bool isValidTarget(Mob& judge, Mob* candidate, bool allowInvulnerable, bool mustSee);
    // A path to the candidate ends within 1.5 tiles of its column; sets when
    // the verdict is due again.
    bool canReach(Mob& candidate);
    // The mob's follow range, or the within distance without one.
    float getFollowDistance() const;

protected:
    PathfinderMob& mob;
    float within;
    bool mustSee;
    bool mustReach;
    int32_t reachCache = kReachUnknown;
    int32_t reachCacheTime = 0;
    int32_t unseenTicks = 0;
};
