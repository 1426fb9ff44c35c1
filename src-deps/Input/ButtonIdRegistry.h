#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The name-to-id table of the whole input system: action names such as
// "button.jump" get 16-bit ids in the order they are registered.
//
// "no_binding" holds 0xFFFF from the start, and every name never registered
// resolves to that id as well, so a binding to an unknown action produces
// events no handler listens to.
class ButtonIdRegistry {
public:
    static constexpr int16_t kNoButton = static_cast<int16_t>(0xFFFF);

    ButtonIdRegistry();

    // Spends the next id; a name registered before keeps its first id.
    void registerButton(const std::string& name);
    // The name's id, or kNoButton.
    int16_t getButtonId(const std::string& name) const;

private:
    std::unordered_map<std::string, int16_t> ids;
    int16_t nextId = 0;
};
