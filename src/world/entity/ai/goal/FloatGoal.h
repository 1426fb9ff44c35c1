#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class Mob;

// Keeps the mob afloat in water and lava by jumping; lets its navigation
// plan paths from there.
class FloatGoal : public Goal {
public:
    explicit FloatGoal(Mob& mob);

    bool canUse() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Float"; }

private:
    Mob& mob;
};
