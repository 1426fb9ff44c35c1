#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class PathfinderMob;

// A mob outside its home area walks back toward its centre.
class MoveTowardsRestrictionGoal : public Goal {
public:
    MoveTowardsRestrictionGoal(PathfinderMob& mob, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "MoveTowardsRestriction"; }

private:
    PathfinderMob& mob;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;
    float speed;
};
