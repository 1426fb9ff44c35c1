#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Entity;
class Mob;
class PathfinderMob;

// Carries the mob that rides this mount toward the rider's attack target,
// re-pathing every 4 to 10 ticks until within the rider's reach.
class MountPathingGoal : public Goal {
public:
    MountPathingGoal(PathfinderMob& mount, float speed, float extraReach, bool trackTarget);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "MountPathing"; }
    // The melee reach plus the extra reach squared.
    virtual float getAttackReachSqr(Entity& target);

private:
    // The first rider when it is a mob; else null.
    Mob* _rider() const;

    PathfinderMob& mount;
    TempEPtr<Mob> target;
    float speed;
    float extraReachSqr;
    bool trackTarget;
    int32_t delay = 0;
};
