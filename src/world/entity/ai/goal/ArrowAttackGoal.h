#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Mob;

// Shoots at the mob's attack target from within 10 tiles while it sees it,
// once per attack interval; walks toward it while it is farther or has not
// been seen for 20 ticks in a row.
class ArrowAttackGoal : public Goal {
public:
    static constexpr int32_t kArrow = 1;
    static constexpr int32_t kSnowball = 2;

    ArrowAttackGoal(Mob& mob, float speed, int32_t projectileKind, int32_t attackInterval);

    bool canUse() override;
    bool canContinueToUse() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "ArrowAttack"; }

private:
    void _fire(Mob& at);

    Mob& mob;
    TempEPtr<Mob> target;
    int32_t attackTime = 0;
    float speed;
    int32_t seeTime = 0;
    int32_t projectileKind;
    int32_t attackInterval;
};
