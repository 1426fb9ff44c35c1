#include "Input/InputHandler.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Debug/Log.h"
#include "Input/GamePadMapper.h"
#include "Input/InputMapping.h"
#include "Input/InputMappingFactory.h"
#include "Input/KeyboardMapper.h"
#include "Input/MouseMapper.h"
#include "Input/TouchMapper.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The button names of a mapping that releases are decided on: keys, mouse
// buttons, touch buttons, the turn-and-interact control, pad buttons and
// chord results (not the wheel, triggers, sticks or double presses).
std::vector<const std::string*> releasableNames(const InputMapping& mapping) {
    std::vector<const std::string*> names;
    for (const KeyboardKeyBinding& key : mapping.keys) {
        names.push_back(&key.buttonName);
    }
    for (const MouseButtonBinding& button : mapping.mouse.buttons) {
        names.push_back(&button.buttonName);
    }
    for (const TouchTextButtonBinding& button : mapping.touch.textButtons) {
        names.push_back(&button.buttonName);
    }
    for (const TouchGlyphButtonBinding& button : mapping.touch.glyphButtons) {
        names.push_back(&button.buttonName);
    }
    if (mapping.touch.hasTurnInteract) {
        names.push_back(&mapping.touch.turnInteract.turnButton);
        names.push_back(&mapping.touch.turnInteract.tapButton);
        names.push_back(&mapping.touch.turnInteract.holdButton);
    }
    for (const GamePadButtonBinding& button : mapping.gamePad.buttons) {
        names.push_back(&button.buttonName);
    }
    for (const ChordBinding& chord : mapping.chords) {
        names.push_back(&chord.resultButton);
    }
    return names;
}

// The functions stored under `key`, copied: handlers registered while they
// run take effect from the next event.
template <typename Key, typename Function>
std::vector<Function> handlersOf(const std::multimap<Key, Function>& table, Key key) {
    std::vector<Function> found;
    const auto [begin, end] = table.equal_range(key);
    for (auto it = begin; it != end; ++it) {
        found.push_back(it->second);
    }
    return found;
}

} // namespace

InputHandler::InputHandler(BindingFactory& bindings, InputMappingFactory& mappings,
                           DeviceMapperFactory makeMappers, Clock clock)
    : bindings(bindings), mappings(mappings), doublePressTracker(queue, registry, clock),
      chordTracker(queue, registry) {
    deviceMappers = makeMappers ? makeMappers(queue, bindings, registry)
                                : makeStandardDeviceMappers(queue, bindings, registry);
}

InputHandler::DeviceMapperList InputHandler::makeStandardDeviceMappers(InputEventQueue& queue,
                                                                       BindingFactory& bindings,
                                                                       const ButtonIdRegistry& registry) {
    DeviceMapperList mappers;
    mappers.push_back(std::make_unique<KeyboardMapper>(queue, bindings, registry));
    mappers.push_back(std::make_unique<MouseMapper>(queue, bindings, registry));
    mappers.push_back(std::make_unique<GamePadMapper>(queue, bindings, registry));
    mappers.push_back(std::make_unique<TouchMapper>(queue, bindings, registry));
    return mappers;
}

void InputHandler::registerInputModeHandler(InputModeHandler handler) {
    inputModeHandlers.push_back(std::move(handler));
}

void InputHandler::registerButtonDownHandler(const std::string& buttonName, ButtonHandler handler) {
    buttonDownHandlers.emplace(registry.getButtonId(buttonName), std::move(handler));
}

void InputHandler::registerButtonUpHandler(const std::string& buttonName, ButtonHandler handler) {
    buttonUpHandlers.emplace(registry.getButtonId(buttonName), std::move(handler));
}

void InputHandler::registerTextHandler(TextHandler handler) {
    textHandlers.push_back(std::move(handler));
}

void InputHandler::registerPointerLocationHandler(PointerLocationHandler handler) {
    pointerLocationHandlers.push_back(std::move(handler));
}

void InputHandler::registerDirectionHandler(int32_t directionId, DirectionHandler handler) {
    directionHandlers.emplace(directionId, std::move(handler));
}

void InputHandler::pushInputMapping(const std::string& name) {
    const InputMapping* mapping = mappings.getMapping(name);
    if (mapping == nullptr) {
        KUBRIN_ASSERT(mapping != nullptr, "pushing an input mapping the factory does not know");
        return;
    }
    _applyMapping(*mapping);
    if (!mappingStack.empty()) {
        _releaseUnmappedButtons(mappings.getMapping(name), mappings.getMapping(mappingStack.back()));
    }
    mappingStack.push_back(name);
}

void InputHandler::popInputMapping() {
    if (mappingStack.size() < 2) {
        KUBRIN_ASSERT(mappingStack.size() >= 2, "popping the last input mapping");
        return;
    }
    mappingStack.pop_back();
    if (const InputMapping* mapping = mappings.getMapping(mappingStack.back())) {
        _applyMapping(*mapping);
    }
}

void InputHandler::setTopInputMapping(const std::string& name) {
    if (mappings.getMapping(name) == nullptr) {
        KUBRIN_ASSERT(false, "setting an input mapping the factory does not know");
        return;
    }
    if (mappingStack.empty()) {
        KUBRIN_ASSERT(!mappingStack.empty(), "replacing the top of an empty input mapping stack");
        pushInputMapping(name);
        return;
    }
    const std::string old = mappingStack.back();
    mappingStack.pop_back();
    pushInputMapping(name);
    _releaseUnmappedButtons(mappings.getMapping(name), mappings.getMapping(old));
}

void InputHandler::reapplyInputMapping() {
    if (!mappingStack.empty()) {
        const std::string current = mappingStack.back();
        setTopInputMapping(current);
    }
}

void InputHandler::_applyMapping(const InputMapping& mapping) {
    for (const std::unique_ptr<InputDeviceMapper>& mapper : deviceMappers) {
        mapper->setMapping(mapping);
    }
    doublePressTracker.setMapping(mapping.doublePresses);
    chordTracker.setMapping(mapping.chords);
}

void InputHandler::_releaseUnmappedButtons(const InputMapping* newMapping, const InputMapping* oldMapping) {
    if (mappingStack.empty() || oldMapping == nullptr) {
        return;
    }
    std::unordered_set<std::string> kept;
    if (newMapping != nullptr) {
        for (const std::string* name : releasableNames(*newMapping)) {
            kept.insert(*name);
        }
    }
    for (const std::string* name : releasableNames(*oldMapping)) {
        if (kept.count(*name) != 0) {
            continue;
        }
        const int16_t id = registry.getButtonId(*name);
        if (heldButtons.erase(id) != 0) {
            queue.push_back(InputEvent::makeButton(id, false));
        }
    }
}

void InputHandler::tick() {
    _updateInputMode();
    _drain();
    for (const InputEvent& event : dispatchList) {
        _dispatch(event);
    }
}

void InputHandler::_updateInputMode() {
    InputMode candidate = InputMode::Undefined;
    for (const std::unique_ptr<InputDeviceMapper>& mapper : deviceMappers) {
        if (mapper->tick()) {
            candidate = mapper->getInputMode();
        }
    }
    if (candidate == InputMode::Undefined || candidate == inputMode) {
        return;
    }
    std::string line = "Switching input mode from ";
    line += inputModeName(inputMode);
    line += " to ";
    line += inputModeName(candidate);
    Log::write(line, "InputHandler::tick");
    inputMode = candidate;
    const std::vector<InputModeHandler> handlers = inputModeHandlers;
    for (const InputModeHandler& handler : handlers) {
        handler(candidate);
    }
}

void InputHandler::_drain() {
    dispatchList.clear();
    seenButtonEvents.clear();
    while (!queue.empty()) {
        const InputEvent event = queue.front();
        queue.pop_front();
        if (event.type != InputEvent::Type::Button) {
            dispatchList.push_back(event);
            continue;
        }
        const std::pair<int16_t, uint8_t> pair{event.button.buttonId, event.button.down};
        if (std::find(seenButtonEvents.begin(), seenButtonEvents.end(), pair) != seenButtonEvents.end()) {
            continue;
        }
        seenButtonEvents.push_back(pair);
        dispatchList.push_back(event);
        if (event.button.down == 1) {
            heldButtons.insert(event.button.buttonId);
        } else if (event.button.down == 0) {
            heldButtons.erase(event.button.buttonId);
        }
    }
}

void InputHandler::_dispatch(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::Button: _dispatchButton(event.button.buttonId, event.button.down == 1); break;
    case InputEvent::Type::PointerLocation:
        if (event.pointer.mode == inputMode) {
            const std::vector<PointerLocationHandler> handlers = pointerLocationHandlers;
            for (const PointerLocationHandler& handler : handlers) {
                handler(event.pointer.x, event.pointer.y);
            }
        }
        break;
    case InputEvent::Type::Text: {
        const std::string text(event.text.text);
        const std::vector<TextHandler> handlers = textHandlers;
        for (const TextHandler& handler : handlers) {
            handler(text, event.text.provisional != 0);
        }
        break;
    }
    case InputEvent::Type::Direction:
        for (const DirectionHandler& handler : handlersOf(directionHandlers, event.direction.directionId)) {
            handler(event.direction.x, event.direction.y);
        }
        break;
    default: break;
    }
}

void InputHandler::_dispatchButton(int16_t buttonId, bool down) {
    if (doublePressTracker.onButton(buttonId, down) == TrackerAnswer::Consumed) {
        return;
    }
    if (chordTracker.onButton(buttonId, down) == TrackerAnswer::Consumed) {
        return;
    }
    for (const ButtonHandler& handler : handlersOf(down ? buttonDownHandlers : buttonUpHandlers, buttonId)) {
        handler();
    }
}
