/*
 * Builds modifiers and turns them into compound tags and back. The keys in save and load must stay
 * the same, and the serializable flag is not written: load sets it to true.
 */
#include "world/entity/ai/attributes/AttributeModifier.h"

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"

#include <utility>

AttributeModifier::AttributeModifier(std::string name, float amount, int32_t operation)
    : AttributeModifier(UUID(), std::move(name), amount, operation, kOperandValue, true) {}

AttributeModifier::AttributeModifier(const UUID& id, std::string name, float amount, int32_t operation,
                                     int32_t operand, bool serializable)
    : amount(amount), operation(operation), operand(operand), name(std::move(name)), id(id),
      serializable(serializable) {}

std::unique_ptr<CompoundTag> AttributeModifier::save() const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putString("Name", name);
    tag->putFloat("Amount", amount);
    tag->putInt("Operation", operation);
    tag->putInt("Operand", operand);
    // The casts keep the bits: a half above the int64 maximum is stored as a negative number, and
    // load's cast back restores it.
    tag->putInt64("UUIDMost", static_cast<int64_t>(id.most));
    tag->putInt64("UUIDLeast", static_cast<int64_t>(id.least));
    return tag;
}

std::shared_ptr<AttributeModifier> AttributeModifier::load(const CompoundTag& tag) {
    const UUID id(static_cast<uint64_t>(tag.getInt64("UUIDMost")),
                  static_cast<uint64_t>(tag.getInt64("UUIDLeast")));
    // Read without this check, a missing key would give 0, which is kOperandMin, and the modifier
    // would act on the minimum.
    const int32_t operand = tag.contains("Operand") ? tag.getInt("Operand") : kOperandValue;
    return std::make_shared<AttributeModifier>(id, tag.getString("Name"), tag.getFloat("Amount"),
                                               tag.getInt("Operation"), operand, true);
}
