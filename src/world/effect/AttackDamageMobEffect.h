#pragma once

#include "world/effect/MobEffect.h"

#include <cstdint>

// Strength and weakness: the modifier's amount comes from the level alone,
// (amplifier + 1) * 1.3 for strength and -0.5 - 0.5 * amplifier for
// weakness.
class AttackDamageMobEffect : public MobEffect {
public:
    using MobEffect::MobEffect;

    float getAttributeModifierValue(int32_t amplifier,
                                    const AttributeModifier& templateModifier) const override;
};
