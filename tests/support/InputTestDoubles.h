#pragma once

#include "Input/BindingFactory.h"
#include "Input/GamePadInput.h"
#include "Input/InputDeviceMapper.h"
#include "Input/InputMapping.h"
#include "Input/InputMappingFactory.h"
#include "Input/KeyInput.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Test doubles of the engine input layer. Header-only: the input and host
// suites link no support library of their own for them.

// Mappings kept by name; tests change them in place.
class FakeInputMappingFactory : public InputMappingFactory {
public:
    const InputMapping* getMapping(const std::string& name) override {
        const auto it = mappings.find(name);
        return it != mappings.end() ? &it->second : nullptr;
    }

    std::map<std::string, InputMapping> mappings;
};

// Every binding answers a constant.
class StubBindingFactory : public BindingFactory {
public:
    std::function<bool()> getBoolBinding(const std::string&) override {
        return [] { return true; };
    }
    std::function<std::string()> getStringBinding(const std::string&) override {
        return [] { return std::string(); };
    }
    std::function<ScreenPoint()> getPointBinding(const std::string&) override {
        return [] { return ScreenPoint{}; };
    }
    std::function<RectangleArea()> getAreaBinding(const std::string&) override {
        return [] { return RectangleArea{}; };
    }
};

// A device mapper whose next tick appends `pending` and reports `used`;
// both are cleared by the tick. Remembers the mappings it was given.
class ScriptedDeviceMapper : public InputDeviceMapper {
public:
    ScriptedDeviceMapper(InputEventQueue& queue, BindingFactory& bindings, const ButtonIdRegistry& registry,
                         InputMode mode)
        : InputDeviceMapper(queue, bindings, registry), mode(mode) {}

    void setMapping(const InputMapping& mapping) override { applied.push_back(mapping); }
    bool tick() override {
        for (const InputEvent& event : pending) {
            queue.push_back(event);
        }
        pending.clear();
        return std::exchange(used, false);
    }
    InputMode getInputMode() const override { return mode; }

    InputMode mode;
    bool used = false;
    std::vector<InputEvent> pending;
    std::vector<InputMapping> applied;
};

// A clock that stands still until a test moves it.
struct ManualClock {
    static inline double nowS = 0.0;
    static double read() { return nowS; }
};

// The platform queues as at program start.
inline void resetInputQueues() {
    MouseInput = PointerState{};
    TouchInput = TouchInputState{};
    KeyInput = KeyInputQueue{};
    TextInput = TextInputQueue{};
    GamePadInput.clear();
}

// "down:3", "up:3", "dir:1:0.5,-0.25", "ptr:2:10,20", "text:ab": one event as
// a short text, directions with up to 4 significant digits.
inline std::string describe(const InputEvent& event) {
    char line[64];
    switch (event.type) {
    case InputEvent::Type::Button:
        std::snprintf(line, sizeof(line), "%s:%d", event.button.down != 0 ? "down" : "up",
                      event.button.buttonId);
        break;
    case InputEvent::Type::Direction:
        std::snprintf(line, sizeof(line), "dir:%d:%.4g,%.4g", event.direction.directionId,
                      static_cast<double>(event.direction.x), static_cast<double>(event.direction.y));
        break;
    case InputEvent::Type::PointerLocation:
        std::snprintf(line, sizeof(line), "ptr:%d:%d,%d", static_cast<int>(event.pointer.mode),
                      event.pointer.x, event.pointer.y);
        break;
    case InputEvent::Type::Text: std::snprintf(line, sizeof(line), "text:%s", event.text.text); break;
    }
    return line;
}

// Every event of the queue described, the queue emptied.
inline std::vector<std::string> takeEvents(InputEventQueue& queue) {
    std::vector<std::string> out;
    for (const InputEvent& event : queue) {
        out.push_back(describe(event));
    }
    queue.clear();
    return out;
}
