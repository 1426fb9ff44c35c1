#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class IronGolem;
class Villager;

// By day a village child near an iron golem that offers a flower waits for
// a random moment of the offer, then walks up and takes the flower.
class TakeFlowerGoal : public Goal {
public:
    static constexpr int32_t kEntityEventWithdraw = 20;

    explicit TakeFlowerGoal(Villager& villager);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "TakeFlower"; }

    int32_t getPickupTick() const { return pickupTick; }
    bool isTaking() const { return takeFlower; }

private:
    IronGolem* _golem() const;

    Villager& villager;
    // The golem's unique id; -1 for none.
    int64_t golem = -1;
    int32_t pickupTick = 0;
    bool takeFlower = false;
};
