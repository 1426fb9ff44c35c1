#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class Mob;

// By day the mob's new paths end before they leave the shade.
class RestrictSunGoal : public Goal {
public:
    explicit RestrictSunGoal(Mob& mob) : mob(mob) {}

    bool canUse() override;
    void start() override;
    void stop() override;
    void appendDebugInfo(std::string& out) override { out += "RestrictSun"; }

private:
    Mob& mob;
};
