#pragma once

#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/AttributeInstanceHandle.h"

#include <memory>
#include <string>
#include <vector>

class AttributeDefinition;
class ListTag;

// A mob's attributes, in registration order, and the list of changes of
// the synchronised ones in the order they happened (duplicates kept) until
// the mob sends and empties it. Instances are looked up by the name or the
// display name of their definition; a lookup that finds nothing answers the
// shared null instance.
//
// Owned by its mob, which must not move it: handles point at it. Used by
// the thread that ticks the mob.
class MobAttributeTable {
public:
    MobAttributeTable() = default;
    MobAttributeTable(const MobAttributeTable&) = delete;
    MobAttributeTable& operator=(const MobAttributeTable&) = delete;

    // The null instance. Its numbers read 0 and it ignores every change.
    static AttributeInstance& nullInstance();

    // Appends an instance of the definition's range and default, unless the
    // table has one; the handle names the definition either way.
    AttributeInstanceHandle registerAttribute(const AttributeDefinition& definition);
    AttributeInstance& getInstance(const AttributeDefinition& definition);
    const AttributeInstance& getInstance(const AttributeDefinition& definition) const;
    AttributeInstance& getInstanceByName(const std::string& name);
    bool hasAttribute(const AttributeDefinition& definition) const;
    bool hasAttribute(const std::string& name) const;

    std::vector<AttributeInstanceHandle> getDirtyAttributes() const { return dirty; }
    bool hasDirtyAttributes() const { return !dirty.empty(); }
    void clearDirtyAttributes() { dirty.clear(); }
    void markDirty(AttributeInstanceHandle handle) { dirty.push_back(std::move(handle)); }

    // An update from the host, as a client applies it: a name the table
    // lacks is registered from its definition; then the range, the value as
    // a Change buff, and the queued buffs dropped. False, changing nothing,
    // for a name without a definition or numbers that are not finite.
    bool applyUpdate(const std::string& name, float min, float max, float value);

    // "Attributes": one compound per instance, in table order.
    std::unique_ptr<ListTag> save() const;
    // Each compound goes to the first instance of its "Name"; others are
    // ignored. The table never grows from a save.
    void load(const ListTag& list);

    std::vector<AttributeInstance> instances;

private:
    const AttributeInstance* _find(const std::string& name, const AttributeDefinition* definition) const;

    std::vector<AttributeInstanceHandle> dirty;
};
