#pragma once

#include "Core/Math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

// What one input situation of the game (menus, walking, flying, ...) binds to
// each key, mouse button, wheel direction, game-pad control and touch
// control. A plain value: it owns its lists and refers to actions ("button."
// names, or "no_binding") and to the game's touch-layout values ("binding."
// names) only by name. Whoever takes a mapping resolves the names itself.

struct KeyboardKeyBinding {
    std::string buttonName;
    // The engine key code (the Windows virtual-key number of the key).
    int32_t keyCode = 0;
};

struct MouseButtonBinding {
    std::string buttonName;
    int32_t mouseButton = 0; // 1 left, 2 right
};

struct MouseInputMapping {
    std::vector<MouseButtonBinding> buttons;
    // Pressed and released once when the wheel turns up / down.
    std::vector<std::string> wheelUp;
    std::vector<std::string> wheelDown;
    // Set: relative vertical movement keeps its sign; clear: it is negated.
    bool invertY = false;
};

// A button drawn from a glyph of "gui/gui.png".
struct TouchGlyphButtonBinding {
    std::string buttonName;
    std::string areaBinding;    // "binding.area.": the control's rectangle
    std::string enabledBinding; // "binding.bool.": drawn and active while true
    Color pressedColor;
    Color normalColor;
    // Source rectangle in texels of a 256 by 256 sheet; width 0 draws nothing.
    int32_t u = 0;
    int32_t v = 0;
    int32_t width = 0;
    int32_t height = 0;
    // False: the control takes every pointer inside its area away from the
    // controls after it.
    bool passThrough = false;
    // Bit 1: pointers already down before this frame press it; bit 2:
    // pointers that went down this frame.
    int32_t phaseMask = 0;
};

// A button that shows a bound text around a bound centre point.
struct TouchTextButtonBinding {
    std::string buttonName;
    std::string pointBinding;   // "binding.point.": the centre in pixels
    std::string enabledBinding; // "binding.bool."
    std::string textBinding;    // "binding.string.": the text shown
    Color pressedColor;
    Color normalColor;
    int32_t u = 0;
    int32_t v = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool passThrough = false;
    int32_t phaseMask = 0;
};

// The drag-to-turn, tap and hold area.
struct TouchTurnInteractBinding {
    std::string turnButton; // held from touch-down to release
    std::string tapButton;  // pressed and released on a short tap
    std::string holdButton; // held while the finger rests without moving
    std::string areaBinding;
    // The sensitivity option's stored value, copied in when the mapping is
    // handed out.
    float sensitivity = 0.0f;
};

struct TouchInputMapping {
    std::vector<TouchTextButtonBinding> textButtons;
    std::vector<TouchGlyphButtonBinding> glyphButtons;
    TouchTurnInteractBinding turnInteract;
    bool hasTurnInteract = false;
    // One pass-through control each, over "binding.area.gui_passthrough".
    std::vector<std::string> passthroughButtons;
};

struct GamePadButtonBinding {
    std::string buttonName;
    // 0 A, 1 B, 2 X, 3 Y, 4-7 d-pad up, down, left, right, 8 left stick
    // press, 9 right stick press, 10 left shoulder, 11 right shoulder,
    // 12 start, 13 back.
    int32_t button = 0;
};

struct GamePadStickBinding {
    int32_t directionId = 0; // 0 movement, 1 turning
    int32_t stick = 0;       // 0 left, 1 right
    bool invertX = false;
    bool invertY = false;
};

struct GamePadTriggerBinding {
    std::string buttonName;
    int32_t trigger = 0; // 0 left, 1 right
};

struct GamePadInputMapping {
    std::vector<GamePadButtonBinding> buttons;
    std::vector<GamePadStickBinding> sticks;
    std::vector<GamePadTriggerBinding> triggers;
    // The stick that turns the view at a rate instead of sending its own
    // direction events.
    int32_t turnStickIndex = 0;
};

// A second press of `button` sooner than `intervalMs` after the first
// becomes `doublePressButton`.
struct DoublePressBinding {
    std::string doublePressButton;
    std::string button;
    int32_t intervalMs = 0;
};

// While every component is down, the result is down. Chords of 2 to 31
// components count; others are ignored.
struct ChordBinding {
    std::string resultButton;
    std::vector<std::string> components;
};

struct InputMapping {
    std::vector<KeyboardKeyBinding> keys;
    MouseInputMapping mouse;
    TouchInputMapping touch;
    GamePadInputMapping gamePad;
    std::vector<DoublePressBinding> doublePresses;
    std::vector<ChordBinding> chords;
};
