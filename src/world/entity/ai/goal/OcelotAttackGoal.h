#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Mob;

// The ocelot's stalk and pounce: sneaks toward its attack target, sprints
// over the last 4 tiles and strikes within reach once per 20 ticks; gives
// up beyond 15 tiles.
class OcelotAttackGoal : public Goal {
public:
    explicit OcelotAttackGoal(Mob& mob);

    bool canUse() override;
    bool canContinueToUse() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "OcelotAttack"; }

private:
    Mob& mob;
    int32_t attackTime = 0;
    TempEPtr<Mob> target;
};
