/*
 * Keeps one index from attribute name to definition for the whole program: constructors enter
 * themselves, destructors take themselves out and getByName reads it. The index holds plain
 * pointers and owns nothing.
 */
#include "world/entity/ai/attributes/AttributeDefinition.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// Made by the first definition, so it outlives every definition.
std::unordered_map<std::string, const AttributeDefinition*>& _index() {
    static std::unordered_map<std::string, const AttributeDefinition*> index;
    return index;
}

} // namespace

AttributeDefinition::AttributeDefinition(std::string name, float defaultValue, float minimum, float maximum,
                                         std::string displayName, bool synchronised)
    : name(std::move(name)), displayName(std::move(displayName)), defaultValue(defaultValue),
      minimum(std::min(minimum, maximum)), maximum(std::max(minimum, maximum)), synchronised(synchronised) {
    // The member and not the parameter, whose text has been moved away by now.
    _index()[this->name] = this;
}

AttributeDefinition::~AttributeDefinition() {
    auto& index = _index();
    // A later definition of the same name may hold the entry; it has to stay reachable when this
    // one goes.
    if (const auto found = index.find(name); found != index.end() && found->second == this) {
        index.erase(found);
    }
}

const AttributeDefinition* AttributeDefinition::getByName(const std::string& name) {
    const auto& index = _index();
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}
