#pragma once

#include "world/entity/ai/goal/TargetGoal.h"

#include <string>

class Mob;
class PathfinderMob;

// Turns on whoever last hurt the mob; optionally rallies the mobs of its
// kind within 12 tiles that have no target yet.
class HurtByTargetGoal : public TargetGoal {
public:
    HurtByTargetGoal(PathfinderMob& mob, bool alertSameType);

    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "HurtByTarget"; }
    // The ally takes the attacker as its target.
    virtual void alertOther(Mob& ally, Mob* attacker);

private:
    bool alertSameType;
};
