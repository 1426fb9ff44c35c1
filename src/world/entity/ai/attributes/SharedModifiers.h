#pragma once

#include "world/entity/ai/attributes/AttributeModifier.h"

#include <memory>

// The modifiers shared by the effects and the mobs, made at start-up.
// Effects add copies with amounts of their own level.
struct SharedModifiers {
    // x1.2 movement speed (the speed effect).
    static const std::shared_ptr<const AttributeModifier> movementSpeed;
    // x0.85 movement speed (slowness).
    static const std::shared_ptr<const AttributeModifier> movementSlowdown;
    // Attack damage (strength).
    static const std::shared_ptr<const AttributeModifier> damageBoost;
    // Attack damage (weakness).
    static const std::shared_ptr<const AttributeModifier> weakness;
    // +4 maximum health (health boost).
    static const std::shared_ptr<const AttributeModifier> healthBoost;
    // x1.3 movement speed while sprinting.
    static const std::shared_ptr<const AttributeModifier> sprintingSpeedBoost;
    // +0.15 minimum movement speed, saved (the enderman's pursuit).
    static const std::shared_ptr<const AttributeModifier> attackingSpeedBoost;
    // +0.5 of the base movement speed, saved (baby zombies).
    static const std::shared_ptr<const AttributeModifier> babySpeedBoost;
};
