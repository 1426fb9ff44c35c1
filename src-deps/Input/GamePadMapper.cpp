#include "Input/GamePadMapper.h"

#include "Core/Timing/Timing.h"
#include "Input/ButtonIdRegistry.h"
#include "Input/GamePadInput.h"
#include "Input/InputMapping.h"

void GamePadMapper::setMapping(const InputMapping& mapping) {
    buttons.clear();
    triggers.clear();
    sticks.clear();
    const GamePadInputMapping& pad = mapping.gamePad;
    for (const GamePadButtonBinding& binding : pad.buttons) {
        buttons.emplace(binding.button, registry.getButtonId(binding.buttonName));
    }
    for (const GamePadTriggerBinding& binding : pad.triggers) {
        triggers.emplace(binding.trigger, TriggerEntry{registry.getButtonId(binding.buttonName), false});
    }
    for (const GamePadStickBinding& binding : pad.sticks) {
        sticks.emplace(binding.stick,
                       StickEntry{binding.directionId, binding.invertX ? -1 : 1, binding.invertY ? -1 : 1,
                                  binding.stick == pad.turnStickIndex});
    }
}

bool GamePadMapper::tick() {
    bool used = false;
    while (!GamePadInput.empty()) {
        const GamePadEvent event = GamePadInput.front();
        GamePadInput.pop_front();
        used = true;
        switch (event.kind) {
        case GamePadEvent::Kind::Button: _onButton(event.index, event.state); break;
        case GamePadEvent::Kind::Trigger: _onTrigger(event.index, event.value); break;
        case GamePadEvent::Kind::Stick: _onStick(event.index, event.state, event.x, event.y); break;
        }
    }
    _queueTurn();
    return used;
}

void GamePadMapper::_onButton(int32_t number, int32_t state) {
    const auto [first, last] = buttons.equal_range(number);
    for (auto it = first; it != last; ++it) {
        queue.push_back(InputEvent::makeButton(it->second, state == 1));
    }
}

void GamePadMapper::_onTrigger(int32_t index, float value) {
    const bool pressed = value > 0.5f;
    const auto [first, last] = triggers.equal_range(index);
    for (auto it = first; it != last; ++it) {
        if (pressed != it->second.pressed) {
            queue.push_back(InputEvent::makeButton(it->second.buttonId, pressed));
            it->second.pressed = pressed;
        }
    }
}

void GamePadMapper::_onStick(int32_t index, int32_t state, float x, float y) {
    turnActive = false;
    const auto [first, last] = sticks.equal_range(index);
    for (auto it = first; it != last; ++it) {
        const StickEntry& entry = it->second;
        const float sx = static_cast<float>(entry.xSign) * x;
        const float sy = static_cast<float>(entry.ySign) * y;
        if (entry.turnStick) {
            turnX = sx;
            turnY = sy;
            turnActive = state != GamePadEvent::kStickReleased;
        } else {
            queue.push_back(InputEvent::makeDirection(entry.directionId, sx, sy));
        }
    }
}

void GamePadMapper::_queueTurn() {
    const double now = clock != nullptr ? clock() : Timing::getTimeS();
    if (lastTurnTime == 0.0) {
        lastTurnTime = now;
    }
    const auto dt = static_cast<float>(now - lastTurnTime);
    lastTurnTime = now;
    const float tx = turnActive ? turnX : 0.0f;
    const float ty = turnActive ? turnY : 0.0f;
    if (dt * tx * 0.45f != 0.0f || dt * ty * 0.45f != 0.0f) {
        queue.push_back(InputEvent::makeDirection(kDirectionLook, dt * tx * 0.45f, dt * ty * 0.45f));
    }
}
