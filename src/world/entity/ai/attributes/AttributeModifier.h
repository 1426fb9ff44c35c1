#pragma once

#include "Core/Math/UUID.h"

#include <cstdint>
#include <memory>
#include <string>

class CompoundTag;

// Which of an attribute instance's current numbers a modifier or buff acts
// on.
enum AttributeOperand : int32_t {
    kOperandMin = 0,
    kOperandMax = 1,
    kOperandValue = 2,
};

// How a modifier's amount enters the recalculation: Addition to the base,
// MultiplyBase by the post-addition base, MultiplyTotal by 1 + amount.
enum AttributeModifierOperation : int32_t {
    kOperationAddition = 0,
    kOperationMultiplyBase = 1,
    kOperationMultiplyTotal = 2,
};

// A persistent change of an attribute, identified by its UUID: two
// modifiers with the same UUID are the same modifier, whatever their names
// and amounts. A value; shared ones are held by shared pointer and an
// instance keeps its own copies.
class AttributeModifier {
public:
    // Operand Value, the zero UUID, serializable.
    AttributeModifier(std::string name, float amount, int32_t operation);
    AttributeModifier(const UUID& id, std::string name, float amount, int32_t operation, int32_t operand,
                      bool serializable);
    virtual ~AttributeModifier() = default;
    AttributeModifier(const AttributeModifier&) = default;
    AttributeModifier& operator=(const AttributeModifier&) = default;

    bool isSame(const AttributeModifier& other) const { return id == other.id; }

    // "Name", "Amount", "Operation", "Operand", "UUIDMost", "UUIDLeast".
    std::unique_ptr<CompoundTag> save() const;
    // Serializable; missing keys read 0 or empty, but a missing "Operand"
    // reads as Value.
    static std::shared_ptr<AttributeModifier> load(const CompoundTag& tag);

    float amount;
    int32_t operation;
    int32_t operand;
    std::string name;
    UUID id;
    // Only serializable modifiers are saved.
    bool serializable;
};
