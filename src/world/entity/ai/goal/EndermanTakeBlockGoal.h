#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class EnderMan;

// Now and then (1 in 20 steps) an enderman carrying nothing picks up a
// carriable tile from the 4 by 3 by 4 box around its feet.
class EndermanTakeBlockGoal : public Goal {
public:
    explicit EndermanTakeBlockGoal(EnderMan& enderman) : enderman(enderman) {}

    bool canUse() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "EndermanTakeBlock"; }

private:
    EnderMan& enderman;
};
