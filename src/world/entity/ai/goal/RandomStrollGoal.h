#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class PathfinderMob;

// Now and then, while the mob is not idle for long, walks to a random spot
// within 10 tiles (7 up or down).
class RandomStrollGoal : public Goal {
public:
    static constexpr int32_t kMaxIdle = 100;

    RandomStrollGoal(PathfinderMob& mob, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "RandomStroll"; }

private:
    PathfinderMob& mob;
    float wantedX = 0.0f;
    float wantedY = 0.0f;
    float wantedZ = 0.0f;
    float speed;
};
