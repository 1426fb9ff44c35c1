#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/TargetGoal.h"

#include <string>

class Mob;
class TamableAnimal;

// A tame animal that is not sitting turns on whoever last hurt its owner.
class OwnerHurtByTargetGoal : public TargetGoal {
public:
    explicit OwnerHurtByTargetGoal(TamableAnimal& animal);

    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "Target"; }

private:
    TamableAnimal& animal;
    TempEPtr<Mob> chosen;
};
