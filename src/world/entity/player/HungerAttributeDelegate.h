#pragma once

#include "world/entity/ai/attributes/AttributeInstanceDelegate.h"

#include <cstdint>
#include <utility>

class Player;

// The food tick of a survival player on the host: well fed and hurt, it
// heals 1 every 80 ticks for 3 exhaustion; starving, it takes 1 damage every
// 80 ticks (down to 10 health, to 1 on normal difficulty, without a stop on
// hard); on peaceful the food level grows by 1 every 10 ticks. Notified by
// the exhaustion delegate, it takes 1 from saturation, else 1 food.
class HungerAttributeDelegate : public AttributeInstanceDelegate {
public:
    static constexpr int32_t kFoodInterval = 80;
    static constexpr int32_t kPeacefulFoodInterval = 10;
    static constexpr float kHealThreshold = 18.0f;

    HungerAttributeDelegate(AttributeInstanceHandle attribute, Player& player)
        : AttributeInstanceDelegate(std::move(attribute)), player(&player) {}

    void tick() override;
    void notify(int32_t value) override;

    int32_t foodTimer = 0;
    int32_t tickCount = 0;
    Player* player; // owns the attribute, and so this
};

// Every tick on which exhaustion reaches 4 it loses 4 and the listening
// attributes' delegates are notified (hunger's takes its price).
class ExhaustionAttributeDelegate : public AttributeInstanceDelegate {
public:
    static constexpr float kThreshold = 4.0f;

    explicit ExhaustionAttributeDelegate(AttributeInstanceHandle attribute)
        : AttributeInstanceDelegate(std::move(attribute)) {}

    void tick() override;
};
