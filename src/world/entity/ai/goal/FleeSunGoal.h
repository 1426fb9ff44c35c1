#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class PathfinderMob;

// A mob burning under the open sky by day runs to a shaded spot it likes.
class FleeSunGoal : public Goal {
public:
    FleeSunGoal(PathfinderMob& mob, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "FleeSunGoal"; }

private:
    // Up to ten random tiles near the mob, below the height map, that the
    // mob rates below 0; the first such one.
    bool _findHidingPlace();

    PathfinderMob& mob;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;
    float speed;
};
