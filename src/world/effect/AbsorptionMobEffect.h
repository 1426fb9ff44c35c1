#pragma once

#include "world/effect/MobEffect.h"

#include <string>

// Absorption (id 22): the mob's absorption starts from its default when the
// effect is applied and returns to it when the effect ends.
class AbsorptionMobEffect : public MobEffect {
public:
    AbsorptionMobEffect(std::string name, std::string descriptionId);

    void applyEffects(Mob& mob, int32_t duration, int32_t amplifier) const override;
    void removeEffects(Mob& mob) const override;
};
