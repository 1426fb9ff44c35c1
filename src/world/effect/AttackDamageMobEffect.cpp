/*
 * Ignores the template's amount: amplifier 1 gives 2.6 for strength, -1.0 for weakness.
 */
#include "world/effect/AttackDamageMobEffect.h"

float AttackDamageMobEffect::getAttributeModifierValue(int32_t amplifier, const AttributeModifier&) const {
    const auto level = static_cast<float>(amplifier);
    if (id == kWeakness) {
        return -0.5f - 0.5f * level;
    }
    return (level + 1.0f) * 1.3f;
}
