#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class EnderMan;

// Rarely (1 in 2000 steps) an enderman carrying a tile puts it down in the
// air of the 2 by 2 by 2 box at its feet, on top of a solid tile.
class EndermanLeaveBlockGoal : public Goal {
public:
    explicit EndermanLeaveBlockGoal(EnderMan& enderman) : enderman(enderman) {}

    bool canUse() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "EndermanLeaveBlock"; }

private:
    EnderMan& enderman;
};
