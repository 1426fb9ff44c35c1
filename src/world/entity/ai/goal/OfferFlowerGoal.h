#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Entity;
class IronGolem;

// By day, now and then (1 in 8000), an iron golem holds out a flower to the
// nearest villager within (6, 2, 6) for 400 ticks, looking at it.
class OfferFlowerGoal : public Goal {
public:
    static constexpr int32_t kOfferTime = 400;
    static constexpr int32_t kEntityEventOffer = 19;
    static constexpr int32_t kEntityEventWithdraw = 20;

    explicit OfferFlowerGoal(IronGolem& golem);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "OfferFlower"; }

private:
    Entity* _villager() const;

    IronGolem& golem;
    // The villager's unique id; -1 for none.
    int64_t villager = -1;
    int32_t offerTime = 0;
};
