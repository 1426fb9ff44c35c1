#pragma once

#include <string>

class AttributeInstance;
class MobAttributeTable;

// Names one attribute of one table across the table's growth; resolved
// through the table by name.
struct AttributeInstanceHandle {
    // The null instance when the owner is missing or lacks the name.
    AttributeInstance& resolve() const;

    // The definition's name.
    std::string attributeName;
    MobAttributeTable* owner = nullptr; // not owned
};
