#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Player;
class TamableAnimal;

// A tame animal that does not sit walks after its owner once it is farther
// than the start distance, until it is within the stop distance. Left more
// than 12 blocks behind without a path, it teleports to a free cell of the
// ring two blocks around the owner.
class FollowOwnerGoal : public Goal {
public:
    FollowOwnerGoal(TamableAnimal& animal, float speed, float startDistance, float stopDistance);
    FollowOwnerGoal(TamableAnimal& animal, float startDistance, float stopDistance)
        : FollowOwnerGoal(animal, 1.0f, startDistance, stopDistance) {}

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "FollowOwner"; }

private:
    Player* _owner() const;
    void _teleportNear(Player& owner);

    TamableAnimal& animal;
    // The owner's unique id; -1 for none.
    int64_t owner = -1;
    float speed;
    int32_t timeToRecalcPath = 0;
    float startDistance;
    float stopDistance;
    bool oldAvoidWater = false;
};
