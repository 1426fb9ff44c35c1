#pragma once

#include <cstdint>
#include <string_view>

// The device family that produced the most recent input.
enum class InputMode : int32_t {
    Undefined = 0,
    MouseAndKeyboard = 1,
    Touch = 2,
    GamePad = 3,
};

// "Undefined" for any value outside the table.
constexpr std::string_view inputModeName(InputMode mode) {
    switch (mode) {
    case InputMode::MouseAndKeyboard: return "MouseAndKeyboard";
    case InputMode::Touch: return "Touch";
    case InputMode::GamePad: return "GamePad";
    default: return "Undefined";
    }
}
