#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <string>

class Mob;
class PathfinderMob;

// Walks toward a spot near the mob's attack target while the target is
// within the keep-within distance.
class MoveTowardsTargetGoal : public Goal {
public:
    MoveTowardsTargetGoal(PathfinderMob& mob, float speed, float within);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void appendDebugInfo(std::string& out) override { out += "MoveTowardsTarget"; }

private:
    PathfinderMob& mob;
    TempEPtr<Mob> target;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;
    float speed;
    float within;
};
