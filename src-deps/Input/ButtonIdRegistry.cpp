/*
 * Keeps names in a table that entries are only ever added to, so an id once handed out for a name
 * stays the same.
 */
#include "Input/ButtonIdRegistry.h"

ButtonIdRegistry::ButtonIdRegistry() {
    ids.emplace("no_binding", kNoButton);
}

void ButtonIdRegistry::registerButton(const std::string& name) {
    const int16_t id = nextId;
    nextId = static_cast<int16_t>(nextId + 1);
    ids.emplace(name, id);
}

int16_t ButtonIdRegistry::getButtonId(const std::string& name) const {
    const auto it = ids.find(name);
    return it != ids.end() ? it->second : kNoButton;
}
