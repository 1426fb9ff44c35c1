#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"
#include "world/level/pathfinder/Path.h"

#include <cstdint>
#include <memory>
#include <string>

class Entity;
class Mob;
class PathfinderMob;

// Closes in on the mob's attack target and strikes it within reach, at
// most once per 20 ticks. Tracking the target keeps it going while the
// target is inside the mob's home area, seen or not.
class MeleeAttackGoal : public Goal {
public:
    static constexpr int32_t kAttackInterval = 20;

    MeleeAttackGoal(PathfinderMob& mob, float speed, bool trackTarget);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "MeleeAttack"; }
    // A squared distance: (2 x the mob's width)^2 + the target's width.
    virtual float getAttackReachSqr(Entity& target);

protected:
    PathfinderMob& mob;
    TempEPtr<Mob> target;
    int32_t attackTime = kAttackInterval;
    float speed;
    bool trackTarget;
    std::unique_ptr<Path> path;
    int32_t delay = 0;
    float lastTargetX = 0.0f;
    float lastTargetY = 0.0f;
    float lastTargetZ = 0.0f;
};
