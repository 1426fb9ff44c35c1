#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <string>

class Mob;

// Now and then, on the ground 2 to 4 tiles from its attack target, the mob
// jumps at it; the goal runs until the mob lands.
class LeapAtTargetGoal : public Goal {
public:
    LeapAtTargetGoal(Mob& mob, float yMotion);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "LeapAtTarget"; }

private:
    Mob& mob;
    TempEPtr<Mob> target;
    float yMotion;
};
