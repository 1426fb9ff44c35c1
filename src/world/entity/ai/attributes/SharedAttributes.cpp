/*
 * Defines the mob attributes during static initialisation, so static objects in other source files
 * must not count on them being ready. The numbers run default, minimum, maximum, followed by the
 * optional display name and synchronised flag. Names are also the keys by which updates and saves
 * find an attribute.
 */
#include "world/entity/ai/attributes/SharedAttributes.h"

#include <limits>

namespace {

// Finite, unlike infinity: MobAttributeTable::applyUpdate refuses a range with an infinite end.
constexpr float kLargest = std::numeric_limits<float>::max();

} // namespace

const AttributeDefinition SharedAttributes::health("generic.health", 20.0f, 0.0f, kLargest, "Max Health",
                                                   true);
const AttributeDefinition SharedAttributes::followRange("generic.followRange", 32.0f, 0.0f, 2048.0f,
                                                        "Follow Range");
const AttributeDefinition SharedAttributes::knockbackResistance("generic.knockbackResistance", 0.0f, 0.0f,
                                                                1.0f, "Knockback Resistance");
const AttributeDefinition SharedAttributes::movementSpeed("generic.movementSpeed", 0.7f, 0.0f, kLargest,
                                                          "Movement Speed", true);
const AttributeDefinition SharedAttributes::attackDamage("generic.attackDamage", 2.0f, 0.0f, kLargest);
const AttributeDefinition SharedAttributes::absorption("generic.absorption", 0.0f, 0.0f, kLargest,
                                                       "Absorption", true);
const AttributeDefinition SharedAttributes::spawnReinforcements("zombie.spawnReinforcements", 0.0f, 0.0f,
                                                                1.0f, "Spawn Reinforcements Chance");
