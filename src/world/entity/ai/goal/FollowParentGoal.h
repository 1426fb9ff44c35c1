#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Animal;

// A young animal walks after the nearest adult of its kind within (8, 4, 8),
// while it is between 3 and 16 blocks away.
class FollowParentGoal : public Goal {
public:
    FollowParentGoal(Animal& animal, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override { timeToRecalcPath = 0; }
    void stop() override { parent = -1; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "FollowParent"; }

private:
    Animal* _parent() const;

    Animal& animal;
    // The parent's unique id; -1 for none.
    int64_t parent = -1;
    float speed;
    int32_t timeToRecalcPath = 0;
};
