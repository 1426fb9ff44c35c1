#pragma once

#include "linux/GamePadPoller.h"
#include "linux/PlatformInputRecord.h"
#include "linux/TextBoxModel.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class PlatformInput_Linux;

// The bridge between SDL's window events and the engine's input: keys,
// typed text, the mouse, touch and the wheel become platform input records,
// handed to the platform's locked record list, which the frame drains into
// the input queues. It also grabs and releases the mouse, runs the text box
// of on-screen keyboard entry (which writes TextInput directly) and owns the
// game-pad poller.
//
// Keys reach the engine as one press and one release however long they are
// held; held Backspace repeats its text, held character keys their
// characters. Key codes are the Windows virtual-key numbers of the keys the
// engine knows (the letters, the top-row digits, F1-F12, Backspace, Return
// and the keypad's Enter, Shift, Control, Escape, Space, Page Up/Down, the
// arrows, Scroll Lock and the slash key), bound to the key's place on a US
// keyboard (its scancode), whatever the layout prints on it: the key left
// of S is "A" on QWERTY and "Q" on AZERTY, and keyName tells which. Every
// other key is dropped. The system's back key becomes a back record.
//
// Main (frame) thread only, as SDL's events are.
class HIDController {
public:
    // The text box's length when the text is not limited.
    static constexpr int32_t kUnlimitedLength = 50000;

    // `platform` must outlive the controller; a null `pad` never has a game
    // pad.
    HIDController(PlatformInput_Linux& platform, std::unique_ptr<GamePadStateSource> pad);
    HIDController(const HIDController&) = delete;
    HIDController& operator=(const HIDController&) = delete;

    // Attaches to the window, again after each change of its size or pixel
    // scale: reads the scale (pixels per window unit), starts SDL's text
    // input and ends text-box entry.
    void attach(SDL_Window* window);
    // Turns one SDL event into records; false for an event that is not
    // window input.
    bool handleEvent(const SDL_Event& event);

    // Starts text-box entry over `text`; a limited box holds `maxLength`
    // characters (plus room for a Return).
    void showKeyboard(const std::string& text, int32_t maxLength, bool limited);
    void hideKeyboard();
    // Replaces the text box's text, caret at the end.
    void updateTextBoxText(const std::string& text);

    // Relative mouse movement while grabbed; no effect under touch emulation.
    void grabMouse();
    void releaseMouse();

    // With touch emulation the left mouse button acts as a finger and other
    // buttons do nothing.
    bool isTouchEmulation() const { return touchEmulation; }
    void setTouchEmulation(bool on) { touchEmulation = on; }
    bool isMouseGrabbed() const { return mouseGrabbed; }
    bool isTextBoxActive() const { return textBoxActive; }
    const TextBoxModel& getTextBox() const { return textBox; }
    GamePadPoller& getPoller() { return poller; }

    // The engine key code of a key's place; 0 for keys the engine ignores.
    static uint8_t _translateVirtualKey(SDL_Scancode key);
    // The name the current keyboard layout gives the key of that engine
    // code ("Q" for code 65 on AZERTY); empty for codes of no key.
    static std::string keyName(uint8_t code);

private:
    // SDL's touch device and finger; the mouse is {SDL_MOUSE_TOUCHID, 0}.
    using PointerId = std::pair<SDL_TouchID, SDL_FingerID>;

    void _onKeyDown(const SDL_Keysym& key, bool repeat);
    void _onKeyUp(const SDL_Keysym& key);
    void _onTextInput(const char* text, size_t capacity);
    void _onCharacterReceived(char32_t character);
    void _onMouseMoved(int32_t dx, int32_t dy);
    void _onMouseMotion(const SDL_MouseMotionEvent& motion);
    void _onMouseButton(const SDL_MouseButtonEvent& button, bool pressed);
    void _onFinger(const SDL_TouchFingerEvent& finger);
    void _onPointerWheelChanged(const SDL_MouseWheelEvent& wheel);
    // An absolute position record, remembered as the last one.
    void _pushPosition(int16_t x, int16_t y);
    void _editTextBox(SDL_Keycode key);
    void _onTextChanged();
    void _applyTextBoxChange(const std::u32string& oldText, std::u32string& newText);

    uint8_t _assignPointerSlot(const PointerId& pointer);
    uint8_t _slotOf(const PointerId& pointer);
    int16_t _pixelX(double windowX) const;
    int16_t _pixelY(double windowY) const;
    void _push(PlatformInputRecord record);

    PlatformInput_Linux& platform;
    SDL_Window* window = nullptr;
    TextBoxModel textBox;
    std::u32string lastText;
    bool textBoxActive = false;
    bool mouseGrabbed = false;
    bool leftButtonDown = false;
    bool touchEmulation = false;
    // SDL's mouse buttons held, as bits 1 << (button - 1).
    uint32_t heldMouseButtons = 0;
    std::map<PointerId, uint8_t> pointerSlots;
    GamePadPoller poller;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // In window units.
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    // The last absolute pointer position handed over, in pixels.
    int16_t lastX = 0;
    int16_t lastY = 0;
    bool positionKnown = false;
    // The key's press was handed over and its release not yet.
    std::array<bool, 256> keyDown = {};
};
