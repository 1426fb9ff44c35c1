/*
 * Compares each reading of the pad with the state remembered from earlier ones and turns the
 * differences into events on GamePadInput. poll goes through the buttons first, then the triggers,
 * then the sticks, so the events of one frame keep that order. Each helper updates its remembered
 * state only when it queues something.
 */
#include "linux/GamePadPoller.h"

#include "Input/GamePadInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The table order is the order of button events within a frame. The array needs all 14 entries
// filled: a zeroed one has bit 0, which would read as newly pressed in every poll.
GamePadPoller::GamePadPoller(std::unique_ptr<GamePadStateSource> source)
    : source(std::move(source)), buttonTable{{
                                     {kButtonA, 0},
                                     {kButtonB, 1},
                                     {kButtonX, 2},
                                     {kButtonY, 3},
                                     {kButtonDpadUp, 4},
                                     {kButtonDpadDown, 5},
                                     {kButtonDpadLeft, 6},
                                     {kButtonDpadRight, 7},
                                     {kButtonLeftThumb, 8},
                                     {kButtonRightThumb, 9},
                                     {kButtonLeftShoulder, 10},
                                     {kButtonRightShoulder, 11},
                                     {kButtonStart, 12},
                                     {kButtonBack, 13},
                                 }} {}

void GamePadPoller::poll() {
    GamePadState state;
    // After a failed read a held button stays remembered as down; its release is queued by the
    // first good read that finds it up.
    if (source == nullptr || !source->read(state)) {
        return;
    }
    for (const ButtonEntry& entry : buttonTable) {
        _queueButton(entry, state.buttons);
    }
    _queueTrigger(0, state.leftTrigger, lastLeftTrigger);
    _queueTrigger(1, state.rightTrigger, lastRightTrigger);
    _queueStick(0, state.thumbLX, state.thumbLY, kLeftStickDeadZone / 32767.0f, leftStickActive);
    _queueStick(1, state.thumbRX, state.thumbRY, kRightStickDeadZone / 32767.0f, rightStickActive);
}

// Treats one axis alone; deadZone must be below 1. The clamp is for -32768, which would land just
// below -1. With the left stick's zone of 7849 / 32767, about 0.24, an axis of 20000 is 0.61 and
// comes out near 0.49, while 7849 gives 0, so movement starts without a jump.
float GamePadPoller::applyDeadZone(int16_t axis, float deadZone) {
    const float v = std::max(-1.0f, static_cast<float>(axis) / 32767.0f);
    const float magnitude = std::fabs(v);
    if (magnitude < deadZone) {
        return 0.0f;
    }
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

void GamePadPoller::_queueButton(const ButtonEntry& entry, uint16_t buttons) {
    const bool pressed = (buttons & entry.bit) == entry.bit;
    const bool wasPressed = (lastButtons & entry.bit) != 0;
    if (pressed == wasPressed) {
        return;
    }
    GamePadInput.push_back(GamePadEvent::button(entry.number, pressed));
    lastButtons = static_cast<uint16_t>(pressed ? lastButtons | entry.bit : lastButtons & ~entry.bit);
}

void GamePadPoller::_queueTrigger(int32_t index, uint8_t byte, float& last) {
    const float value = static_cast<float>(byte) / 255.0f;
    // The second test lets one zero through after a pull: bytes 255, 0, 0 queue 1, then 0, then
    // nothing.
    if (value > 0.0f || last > 0.0f) {
        GamePadInput.push_back(GamePadEvent::trigger(index, value));
        last = value;
    }
}

void GamePadPoller::_queueStick(int32_t index, int16_t axisX, int16_t axisY, float deadZone, bool& active) {
    const float x = applyDeadZone(axisX, deadZone);
    const float y = applyDeadZone(axisY, deadZone);
    if (x != 0.0f || y != 0.0f) {
        GamePadInput.push_back(GamePadEvent::stick(index, GamePadEvent::kStickMoved, x, y));
        active = true;
    } else if (active) {
        GamePadInput.push_back(GamePadEvent::stick(index, GamePadEvent::kStickReleased, 0.0f, 0.0f));
        active = false;
    }
}
