#pragma once

#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"

class Entity;
class Spider;

// The spider's bite: a melee attack within 4 + the target's width
// (squared) whatever its own size, given up in light one check in 100.
class SpiderAttackGoal : public MeleeAttackGoal {
public:
    explicit SpiderAttackGoal(Spider& spider);

    bool canContinueToUse() override;
    float getAttackReachSqr(Entity& target) override;
};

// The nearest player within 16 that it sees, looked for only in the dark
// (brightness below 0.5).
class SpiderTargetGoal : public NearestAttackableTargetGoal {
public:
    explicit SpiderTargetGoal(Spider& spider);

    bool canUse() override;
};
