/*
 * Wraps the base effect's apply and remove steps with a reset of the absorption attribute.
 */
#include "world/effect/AbsorptionMobEffect.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"

#include <utility>

AbsorptionMobEffect::AbsorptionMobEffect(std::string name, std::string descriptionId)
    : MobEffect(kAbsorption, std::move(name), std::move(descriptionId), false, 0x2552A5, 18) {}

void AbsorptionMobEffect::applyEffects(Mob& mob, int32_t duration, int32_t amplifier) const {
    // The reset comes first, so the buff queued by the base starts from the default and not from
    // an earlier application's remainder.
    mob.getAttribute(SharedAttributes::absorption).resetToDefaultValue();
    MobEffect::applyEffects(mob, duration, amplifier);
}

void AbsorptionMobEffect::removeEffects(Mob& mob) const {
    MobEffect::removeEffects(mob);
    mob.getAttribute(SharedAttributes::absorption).resetToDefaultValue();
}
