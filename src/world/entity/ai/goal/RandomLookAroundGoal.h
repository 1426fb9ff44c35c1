#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Mob;

// Once in a while turns the head toward a random direction for 21 to 40
// ticks, standing still.
class RandomLookAroundGoal : public Goal {
public:
    explicit RandomLookAroundGoal(Mob& mob);

    bool canUse() override;
    bool canContinueToUse() override { return lookTime >= 0; }
    void start() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "RandomLookAround"; }

private:
    Mob& mob;
    float relX = 0.0f;
    float relZ = 0.0f;
    int32_t lookTime = 0;
};
