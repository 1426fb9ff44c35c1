#pragma once

#include "world/entity/ai/attributes/AttributeDefinition.h"

// The attribute definitions of mobs (the player's own are Player's).
struct SharedAttributes {
    // "generic.health": 20 in 0 .. the largest float; synchronised.
    static const AttributeDefinition health;
    // "generic.followRange": 32 in 0 .. 2048.
    static const AttributeDefinition followRange;
    // "generic.knockbackResistance": 0 in 0 .. 1.
    static const AttributeDefinition knockbackResistance;
    // "generic.movementSpeed": 0.7 in 0 .. the largest float; synchronised.
    static const AttributeDefinition movementSpeed;
    // "generic.attackDamage": 2 in 0 .. the largest float.
    static const AttributeDefinition attackDamage;
    // "generic.absorption": 0 in 0 .. the largest float; synchronised.
    static const AttributeDefinition absorption;
    // "zombie.spawnReinforcements": 0 in 0 .. 1.
    static const AttributeDefinition spawnReinforcements;
};
