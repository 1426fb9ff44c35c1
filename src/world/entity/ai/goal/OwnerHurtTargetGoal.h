#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/TargetGoal.h"

#include <cstdint>
#include <string>

class Mob;
class TamableAnimal;

// A tame animal that is not sitting joins its owner's attack: it takes the
// mob its owner struck last, once per strike.
class OwnerHurtTargetGoal : public TargetGoal {
public:
    explicit OwnerHurtTargetGoal(TamableAnimal& animal);

    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "Target"; }

private:
    TamableAnimal& animal;
    TempEPtr<Mob> chosen;
    // The owner's last-strike time stamp acted on.
    int32_t timestamp = 0;
};
