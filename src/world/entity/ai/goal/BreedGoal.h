#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Animal;

// An animal in love walks to the nearest partner in love within 8 and,
// after 60 ticks within 3 of it, they make a baby: both parents wait 6000
// ticks, the baby starts at -24000, orbs worth 1 to 6 appear and hearts
// rise around the animal.
class BreedGoal : public Goal {
public:
    static constexpr int32_t kLoveTime = 60;
    static constexpr int32_t kParentAge = 6000;

    explicit BreedGoal(Animal& animal, float speed = 0.8f);

    bool canUse() override;
    bool canContinueToUse() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Breed"; }

private:
    Animal* _partner() const;
    void _breed(Animal& partner);

    Animal& animal;
    // The partner's unique id; -1 for none.
    int64_t partner = -1;
    int32_t loveTime = 0;
    float speed;
};
