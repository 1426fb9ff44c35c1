#pragma once

#include "Input/InputMode.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

// One unit of mapped input, copied whole into and out of the input handler's
// queue. Only the member of `type` is meaningful.
struct InputEvent {
    enum class Type : uint8_t {
        Button = 0,
        PointerLocation = 1,
        Text = 2,
        Direction = 3,
    };

    // At most this many bytes of UTF-8 text fit in one text event.
    static constexpr size_t kMaxTextBytes = 4;

    struct ButtonData {
        int16_t buttonId;
        uint8_t down; // 1 pressed, 0 released
    };
    struct PointerData {
        InputMode mode; // the family that reports the position
        int16_t x;
        int16_t y;
    };
    struct TextData {
        char text[kMaxTextBytes + 1]; // NUL-terminated
        uint8_t provisional;
    };
    struct DirectionData {
        int32_t directionId;
        float x;
        float y;
    };

    Type type = Type::Button;
    union {
        ButtonData button;
        PointerData pointer;
        TextData text;
        DirectionData direction;
    };

    InputEvent() : button{} {}

    static InputEvent makeButton(int16_t buttonId, bool down);
    static InputEvent makePointerLocation(InputMode mode, int16_t x, int16_t y);
    // Keeps the first four bytes of `text` (a longer text is cut there, even
    // inside a character).
    static InputEvent makeText(std::string_view text, bool provisional);
    static InputEvent makeDirection(int32_t directionId, float x, float y);
};

// The input handler's FIFO. The device mappers, the trackers and the touch
// controls append to its back; only the input handler takes events out.
using InputEventQueue = std::deque<InputEvent>;

// Direction ids this layer produces; every other id comes from the stick
// bindings of the current mapping.
constexpr int32_t kDirectionLook = 1;  // relative mouse movement, the turn stick
constexpr int32_t kDirectionWheel = 2; // x 0, y the wheel amount
