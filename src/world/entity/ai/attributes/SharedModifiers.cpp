/*
 * Creates one shared, constant modifier per entry during static initialisation. The UUID is what
 * tells modifiers apart in isSame, so each entry needs its own, and changing that of a
 * serializable one would stop it matching copies already saved.
 */
#include "world/entity/ai/attributes/SharedModifiers.h"

namespace {

std::shared_ptr<const AttributeModifier> _make(const char* uuid, const char* name, float amount,
                                               int32_t operation, int32_t operand, bool serializable) {
    return std::make_shared<const AttributeModifier>(UUID::fromString(uuid), name, amount, operation, operand,
                                                     serializable);
}

} // namespace

// A total multiplier of 1 + 0.2: a speed of 0.7 becomes 0.84.
const std::shared_ptr<const AttributeModifier> SharedModifiers::movementSpeed =
    _make("91AEAA56-376B-4498-935B-2F7F68070635", "MovementSpeed", 0.2f, kOperationMultiplyTotal,
          kOperandValue, false);
// The negative amount gives 1 - 0.15, so 0.7 becomes 0.595.
const std::shared_ptr<const AttributeModifier> SharedModifiers::movementSlowdown =
    _make("7107DE5E-7CE8-4030-940E-514C1F160890", "MovementSlowdown", -0.15f, kOperationMultiplyTotal,
          kOperandValue, false);
// The factor is 1 + 2.5, not 2.5: an attack damage of 2 becomes 7.
const std::shared_ptr<const AttributeModifier> SharedModifiers::damageBoost =
    _make("648D7064-6A60-4F59-8ABE-C2C23A6DD7A9", "DamageBoost", 2.5f, kOperationMultiplyTotal, kOperandValue,
          false);
const std::shared_ptr<const AttributeModifier> SharedModifiers::weakness =
    _make("22653B89-116E-49DC-9B6B-9971489B5BE5", "Weakness", 2.0f, kOperationAddition, kOperandValue, false);
// Acts on the maximum, not on the current value.
const std::shared_ptr<const AttributeModifier> SharedModifiers::healthBoost = _make(
    "5D6F0BA2-1186-46AC-B896-C61C5CEE99CC", "HealthBoost", 4.0f, kOperationAddition, kOperandMax, false);
const std::shared_ptr<const AttributeModifier> SharedModifiers::sprintingSpeedBoost =
    _make("D208FC00-42AA-4AAD-9276-D5446530DE43", "Sprinting speed boost", 0.3f, kOperationMultiplyTotal,
          kOperandValue, false);
// Raises the lower bound rather than adding to the value: a minimum of 0 becomes 0.15.
const std::shared_ptr<const AttributeModifier> SharedModifiers::attackingSpeedBoost =
    _make("020E0DFB-87AE-4653-9556-831010E291A0", "Attacking speed boost", 0.15f, kOperationAddition,
          kOperandMin, true);
// Adds half of the base after additions: a base of 0.7 gains 0.35 and gives 1.05.
const std::shared_ptr<const AttributeModifier> SharedModifiers::babySpeedBoost =
    _make("B9766B59-9566-4402-BC1F-2EE2A276D836", "Baby speed boost", 0.5f, kOperationMultiplyBase,
          kOperandValue, true);
