#pragma once

#include "world/entity/ai/attributes/AttributeInstanceDelegate.h"

#include <cstdint>
#include <utility>

class Mob;

// The delegate of every mob's health: losses of whole points become damage
// events through Mob::hurtCore (whose refusal keeps the old value), healing
// opens half an invulnerability window, healing and harming swap for the
// undead, and on peaceful difficulty the host regenerates 1 health every 20
// ticks.
class HealthAttributeDelegate : public AttributeInstanceDelegate {
public:
    static constexpr int32_t kPeacefulRegenerationInterval = 20;

    HealthAttributeDelegate(AttributeInstanceHandle attribute, Mob& mob)
        : AttributeInstanceDelegate(std::move(attribute)), mob(&mob) {}

    void tick() override;
    bool change(float oldValue, float newValue, int32_t type) override;
    // Negated for the undead when healing or harming.
    float getBuffValue(const AttributeBuff& buff) const override;

    int32_t tickCounter = 0;
    Mob* mob; // owns the attribute, and so this
};
