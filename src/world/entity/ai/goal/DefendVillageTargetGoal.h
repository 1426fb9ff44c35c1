#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/TargetGoal.h"

#include <string>

class IronGolem;
class Mob;

// A village guard turns on the village's nearest aggressor it can reach,
// or now and then on the nearest player of bad standing there.
class DefendVillageTargetGoal : public TargetGoal {
public:
    explicit DefendVillageTargetGoal(IronGolem& golem);

    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "DefendVillageTarget"; }

private:
    IronGolem& golem;
    TempEPtr<Mob> candidate;
};
