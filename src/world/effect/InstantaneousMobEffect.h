#pragma once

#include "world/effect/MobEffect.h"

#include <cstdint>
#include <string>
#include <utility>

// An effect that acts once (instant health and damage, saturation); not
// listed on screen.
class InstantaneousMobEffect : public MobEffect {
public:
    InstantaneousMobEffect(int32_t id, std::string name, std::string descriptionId, bool harmful,
                           int32_t color)
        : MobEffect(id, std::move(name), std::move(descriptionId), harmful, color, -1) {}

    bool isInstantaneous() const override { return true; }
};
