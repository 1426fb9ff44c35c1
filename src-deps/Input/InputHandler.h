#pragma once

#include "Input/ButtonIdRegistry.h"
#include "Input/ChordTracker.h"
#include "Input/DoublePressTracker.h"
#include "Input/InputDeviceMapper.h"
#include "Input/InputEvent.h"
#include "Input/InputMode.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BindingFactory;
class InputMappingFactory;
struct InputMapping;

// The engine's single entry point for player input. Once per game tick it
// lets the device mappers turn the platform queues into events, follows the
// device family the player last used, lets each button through at most once
// pressed and once released per tick, runs the double-press and chord
// trackers and calls the handlers the game registered. Which device control
// produces which button comes from the named mappings on its stack; the top
// one is current.
//
// Events that mappers, trackers, handlers or mapping changes queue while a
// tick dispatches reach the handlers in the next tick.
//
// Frame thread only; handlers run on it, inside tick.
class InputHandler {
public:
    using Clock = DoublePressTracker::Clock;
    using DeviceMapperList = std::vector<std::unique_ptr<InputDeviceMapper>>;
    using DeviceMapperFactory =
        std::function<DeviceMapperList(InputEventQueue&, BindingFactory&, const ButtonIdRegistry&)>;

    using InputModeHandler = std::function<void(InputMode)>;
    using ButtonHandler = std::function<void()>;
    using TextHandler = std::function<void(const std::string& text, bool provisional)>;
    using PointerLocationHandler = std::function<void(int16_t x, int16_t y)>;
    using DirectionHandler = std::function<void(float x, float y)>;

    // Both factories belong to the game layer and must outlive the handler.
    // `makeMappers` builds the device mappers (empty: the keyboard, mouse,
    // game-pad and touch mappers, in that order; the order decides the input
    // mode); `clock` serves the double-press tracker (null: Timing::getTimeS).
    InputHandler(BindingFactory& bindings, InputMappingFactory& mappings,
                 DeviceMapperFactory makeMappers = {}, Clock clock = nullptr);
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    static DeviceMapperList makeStandardDeviceMappers(InputEventQueue& queue, BindingFactory& bindings,
                                                      const ButtonIdRegistry& registry);

    // Every action name is registered here before handlers are registered:
    // registration resolves the name once.
    ButtonIdRegistry& getButtonIdRegistry() { return registry; }

    void registerInputModeHandler(InputModeHandler handler);
    // An unregistered name binds the handler to 0xFFFF.
    void registerButtonDownHandler(const std::string& buttonName, ButtonHandler handler);
    void registerButtonUpHandler(const std::string& buttonName, ButtonHandler handler);
    void registerTextHandler(TextHandler handler);
    // Only positions from the device family of the current mode arrive.
    void registerPointerLocationHandler(PointerLocationHandler handler);
    void registerDirectionHandler(int32_t directionId, DirectionHandler handler);

    // Makes the named mapping current. Buttons held that it no longer
    // produces are released (next tick). A name the mapping factory does not
    // know is reported and changes nothing.
    void pushInputMapping(const std::string& name);
    // The mapping below the current one becomes current; nothing is
    // released. The bottom mapping is never popped (reported instead).
    void popInputMapping();
    // Replaces the current mapping, releasing held buttons the new one does
    // not produce. On an empty stack (reported) it pushes.
    void setTopInputMapping(const std::string& name);
    // Applies the current mapping again from the factory, after the game
    // rebuilt its mappings.
    void reapplyInputMapping();

    // One input frame.
    void tick();

    InputMode getInputMode() const { return inputMode; }
    // Makes `mode` current without telling the input-mode handlers: for
    // tests and hosts that know which device is in use.
    void setInputMode(InputMode mode) { inputMode = mode; }
    // The mapping names, the current one last.
    const std::deque<std::string>& getMappingStack() const { return mappingStack; }
    // The game walks the mappers: screen size, drawing, end of the input step.
    const DeviceMapperList& getDeviceMappers() const { return deviceMappers; }
    // Buttons pressed as far as the handler has seen.
    const std::set<int16_t>& getHeldButtons() const { return heldButtons; }

private:
    void _applyMapping(const InputMapping& mapping);
    void _releaseUnmappedButtons(const InputMapping* newMapping, const InputMapping* oldMapping);
    void _updateInputMode();
    void _drain();
    void _dispatch(const InputEvent& event);
    void _dispatchButton(int16_t buttonId, bool down);

    BindingFactory& bindings;
    InputMappingFactory& mappings;
    ButtonIdRegistry registry;
    InputEventQueue queue;
    DoublePressTracker doublePressTracker;
    ChordTracker chordTracker;
    DeviceMapperList deviceMappers;
    // The back is the current mapping.
    std::deque<std::string> mappingStack;
    std::set<int16_t> heldButtons;
    InputMode inputMode = InputMode::MouseAndKeyboard;

    std::vector<InputModeHandler> inputModeHandlers;
    std::multimap<int16_t, ButtonHandler> buttonDownHandlers;
    std::multimap<int16_t, ButtonHandler> buttonUpHandlers;
    std::vector<TextHandler> textHandlers;
    std::vector<PointerLocationHandler> pointerLocationHandlers;
    std::multimap<int32_t, DirectionHandler> directionHandlers;

    // Per tick; kept to reuse their storage.
    std::vector<InputEvent> dispatchList;
    std::vector<std::pair<int16_t, uint8_t>> seenButtonEvents;
};
