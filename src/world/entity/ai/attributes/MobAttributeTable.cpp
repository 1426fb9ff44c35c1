/*
 * Keeps a mob's attribute instances in a vector and finds them by a linear search in _find, which
 * the lookups, registration, updates and loading share. Registering may grow the vector and move
 * the instances, so a reference from getInstance must not be held across it. A handle survives
 * because it stores the table and a name and searches again at each resolve.
 */
#include "world/entity/ai/attributes/MobAttributeTable.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"

#include <cmath>

AttributeInstance& AttributeInstanceHandle::resolve() const {
    return owner != nullptr ? owner->getInstanceByName(attributeName) : MobAttributeTable::nullInstance();
}

AttributeInstance& MobAttributeTable::nullInstance() {
    static AttributeInstance instance;
    return instance;
}

AttributeInstanceHandle MobAttributeTable::registerAttribute(const AttributeDefinition& definition) {
    if (!hasAttribute(definition)) {
        instances.emplace_back(*this, definition);
    }
    return {definition.getName(), this};
}

AttributeInstance& MobAttributeTable::getInstance(const AttributeDefinition& definition) {
    const AttributeInstance* found = _find(definition.getName(), &definition);
    // The cast is sound because this overload runs on a table that is not const, so its instances
    // are not const either.
    return found != nullptr ? const_cast<AttributeInstance&>(*found) : nullInstance();
}

const AttributeInstance& MobAttributeTable::getInstance(const AttributeDefinition& definition) const {
    const AttributeInstance* found = _find(definition.getName(), &definition);
    return found != nullptr ? *found : nullInstance();
}

AttributeInstance& MobAttributeTable::getInstanceByName(const std::string& name) {
    const AttributeInstance* found = _find(name, nullptr);
    return found != nullptr ? const_cast<AttributeInstance&>(*found) : nullInstance();
}

bool MobAttributeTable::hasAttribute(const AttributeDefinition& definition) const {
    return _find(definition.getName(), &definition) != nullptr;
}

bool MobAttributeTable::hasAttribute(const std::string& name) const {
    return _find(name, nullptr) != nullptr;
}

bool MobAttributeTable::applyUpdate(const std::string& name, float min, float max, float value) {
    // Checked before anything is registered, so a refused update leaves the table as it was.
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(value)) {
        return false;
    }
    if (!hasAttribute(name)) {
        const AttributeDefinition* definition = AttributeDefinition::getByName(name);
        if (definition == nullptr) {
            return false;
        }
        registerAttribute(*definition);
    }
    // Looked up only after the registration above, which may have moved the instances.
    AttributeInstance& instance = getInstanceByName(name);
    instance.setRange(min, instance.getDefaultValue(), max);
    // The buff carries a difference, not the value: from 20 to 14 it is -6. The current value is
    // read after setRange so that any effect of the new range on it is counted.
    instance.addBuff(InstantaneousAttributeBuff(value - instance.getCurrentValue(), kBuffChange));
    instance.clearTemporalBuffs();
    return true;
}

std::unique_ptr<ListTag> MobAttributeTable::save() const {
    auto list = std::make_unique<ListTag>();
    for (const AttributeInstance& instance : instances) {
        list->add(instance.save());
    }
    return list;
}

void MobAttributeTable::load(const ListTag& list) {
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        // The type must be known before the static_cast below; a list element of another type is
        // skipped and the rest still load.
        if (element->getId() != Tag::Compound) {
            continue;
        }
        const auto& tag = static_cast<const CompoundTag&>(*element);
        if (const AttributeInstance* found = _find(tag.getString("Name"), nullptr)) {
            const_cast<AttributeInstance*>(found)->load(tag);
        }
    }
}

const AttributeInstance* MobAttributeTable::_find(const std::string& name,
                                                  const AttributeDefinition* definition) const {
    // An empty name (a damaged save, a peer) matches no empty display name.
    const bool named = !name.empty();
    for (const AttributeInstance& instance : instances) {
        const AttributeDefinition* held = instance.getDefinition();
        // Pass a null definition to search by name alone. Both names are tested on one instance
        // before the next, so an earlier instance matching by display name wins over a later one
        // matching by name. An instance in the table needs a definition, since held is
        // dereferenced.
        if (held == definition || held->getName() == name || (named && held->getDisplayName() == name)) {
            return &instance;
        }
    }
    return nullptr;
}
