#pragma once

#include "Input/BindingFactory.h"
#include "Input/GamePadInput.h"
#include "Input/InputDeviceMapper.h"
#include "Input/InputMapping.h"
#include "Input/InputMappingFactory.h"
#include "Input/KeyInput.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"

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
