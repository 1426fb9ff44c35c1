#pragma once

#include <string>

// One kind of attribute: its key (saved and sent), display name, default and
// range, and whether clients are told of changes. Definitions are static
// objects that live for the run; each enters a global index by name when it
// is made (a later one of the same name takes the entry) and leaves it when
// it goes.
class AttributeDefinition {
public:
    // The range is stored with the smaller bound as the minimum.
    AttributeDefinition(std::string name, float defaultValue, float minimum, float maximum,
                        std::string displayName = std::string(), bool synchronised = false);
    ~AttributeDefinition();
    AttributeDefinition(const AttributeDefinition&) = delete;
    AttributeDefinition& operator=(const AttributeDefinition&) = delete;

    // Null when no definition has that name.
    static const AttributeDefinition* getByName(const std::string& name);

    const std::string& getName() const { return name; }
    const std::string& getDisplayName() const { return displayName; }
    float getDefaultValue() const { return defaultValue; }
    float getMinValue() const { return minimum; }
    float getMaxValue() const { return maximum; }
    bool isSynchronised() const { return synchronised; }

private:
    std::string name;
    std::string displayName;
    float defaultValue;
    float minimum;
    float maximum;
    bool synchronised;
};
