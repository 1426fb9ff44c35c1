#pragma once

#include "Input/ButtonIdRegistry.h"
#include "Input/InputMode.h"
#include "client/input/IConfigListener.h"

#include <cstdint>
#include <string>
#include <vector>

class KubrinClient;

// The game's input handler: it owns the engine's input handler, binds the
// buttons to the client's actions and keeps the move inputs.
//
// Stand-in until the game's input layer exists: it keeps a stack of mapping
// names ("screen" pushed by screens), the input mode and the last layout
// record, and registers every action name in the fixed order (so the button
// ids are the real ones); ticking and clearing the device queues do nothing.
//
// Frame thread only.
class KubrinInputHandler : public IConfigListener {
public:
    explicit KubrinInputHandler(KubrinClient& client);

    const ButtonIdRegistry& getButtonIdRegistry() const { return registry; }
    // The registered id of the name, 0xFFFF for names never registered.
    uint16_t getButtonId(const std::string& name) const {
        return static_cast<uint16_t>(registry.getButtonId(name));
    }

    void onConfigChanged(const Config& changed) override { config = changed; }
    // The engine's input tick: device mappers, input-mode switching, the
    // queued events to their actions.
    virtual void tick() {}
    // Pops the top input mapping; the base one stays.
    virtual void popInputMapping() {
        if (!mappings.empty()) {
            mappings.pop_back();
        }
    }
    virtual void pushScreenInputMapping() { mappings.push_back("screen"); }
    // The end of an input frame.
    virtual void clearInputDeviceQueues() {}
    virtual InputMode getCurrentInputMode() const { return inputMode; }
    void setCurrentInputMode(InputMode mode) { inputMode = mode; }

    KubrinClient& client;
    ButtonIdRegistry registry;
    // Above the base gameplay mapping, oldest first.
    std::vector<std::string> mappings;
    InputMode inputMode = InputMode::MouseAndKeyboard;
    Config config;

private:
    void _registerButtons();
};
