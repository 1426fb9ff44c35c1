#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class PathfinderMob;

// A hurt mob runs to a random spot within 5 tiles (4 up or down).
class PanicGoal : public Goal {
public:
    PanicGoal(PathfinderMob& mob, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "Panic"; }

private:
    PathfinderMob& mob;
    float speed;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;
};
