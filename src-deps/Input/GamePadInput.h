#pragma once

#include <cstdint>
#include <deque>

// One change of the game pad, as the poller saw it.
struct GamePadEvent {
    enum class Kind : int32_t {
        Button = 0,
        Stick = 1,
        Trigger = 2,
    };

    static constexpr int32_t kStickMoved = 1;
    static constexpr int32_t kStickReleased = 2;

    Kind kind = Kind::Button;
    // Button: the game-pad button number 0 to 13. Stick: 0 left, 1 right.
    // Trigger: 0 left, 1 right.
    int32_t index = 0;
    // Button: 1 pressed, 0 released. Stick: kStickMoved or kStickReleased.
    int32_t state = 0;
    float x = 0.0f; // stick, -1 to 1, y up
    float y = 0.0f;
    float value = 0.0f; // trigger, 0 to 1

    static GamePadEvent button(int32_t number, bool pressed) {
        return {Kind::Button, number, pressed ? 1 : 0, 0.0f, 0.0f, 0.0f};
    }
    static GamePadEvent stick(int32_t stick, int32_t state, float x, float y) {
        return {Kind::Stick, stick, state, x, y, 0.0f};
    }
    static GamePadEvent trigger(int32_t trigger, float value) {
        return {Kind::Trigger, trigger, 0, 0.0f, 0.0f, value};
    }

    bool operator==(const GamePadEvent&) const = default;
};

// Filled by the game-pad poller once per frame; the game-pad mapper takes the
// events off the front. Frame thread only.
using GamePadEventQueue = std::deque<GamePadEvent>;

extern GamePadEventQueue GamePadInput;
