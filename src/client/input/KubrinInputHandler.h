#pragma once

#include "Input/ButtonIdRegistry.h"
#include "Input/InputMode.h"

#include <cstdint>
#include <string>

// The game's input handler: the action names with their button ids, and the
// device family the player uses.
//
// Stand-in until the game's input layer exists: it registers every action
// name in the fixed order (so the ids are the real ones) and keeps the input
// mode that the engine's input handler will report.
//
// Frame thread only.
class KubrinInputHandler {
public:
    KubrinInputHandler();

    const ButtonIdRegistry& getButtonIdRegistry() const { return registry; }
    // The registered id of the name, 0xFFFF for names never registered.
    uint16_t getButtonId(const std::string& name) const {
        return static_cast<uint16_t>(registry.getButtonId(name));
    }

    InputMode getCurrentInputMode() const { return inputMode; }
    // Stand-in: the engine's input handler follows the device used last.
    void setCurrentInputMode(InputMode mode) { inputMode = mode; }

private:
    void _registerButtons();

    ButtonIdRegistry registry;
    InputMode inputMode = InputMode::MouseAndKeyboard;
};
