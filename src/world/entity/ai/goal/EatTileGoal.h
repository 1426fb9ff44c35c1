#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Mob;

// Now and then (1 in 50 for a baby, 1 in 1000 otherwise) a mob on grass or
// in tall grass stops and grazes for 40 ticks; at the 36th it eats the tall
// grass, or turns the grass below to dirt, and its ate-grass reaction runs.
class EatTileGoal : public Goal {
public:
    static constexpr int32_t kEatTime = 40;
    static constexpr int32_t kEntityEventEat = 10;

    explicit EatTileGoal(Mob& mob);

    bool canUse() override;
    bool canContinueToUse() override { return eatAnimationTick > 0; }
    void start() override;
    void stop() override { eatAnimationTick = 0; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "EatTile"; }

    // Counts down from 40 while the mob grazes; its head follows it.
    int32_t getEatAnimationTick() const { return eatAnimationTick; }

private:
    Mob& mob;
    int32_t eatAnimationTick = 0;
};
