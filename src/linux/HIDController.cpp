/*
 * Translates SDL events into input records for the platform and keeps the state that spans events:
 * keys held, mouse buttons, touch slots and the text being edited. attach comes first, as it
 * measures the pixels per window unit that turn positions into pixels. handleEvent picks the
 * handler, and handlers send records through _push. Text takes one of two paths: without an active
 * text box, characters go out as text records; between showKeyboard and hideKeyboard they edit
 * textBox, and each change is queued on TextInput as the backspaces and characters that turn the
 * old text into the new.
 */
#include "linux/HIDController.h"

#include "Input/KeyInput.h"
#include "linux/PlatformInput_Linux.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::string utf8Of(char32_t character) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

// The code points of `text`, up to the first invalid sequence.
std::u32string codePointsOf(std::string_view text) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &codePoint);
        if (used <= 0 || codePoint < 0) {
            break;
        }
        out.push_back(static_cast<char32_t>(codePoint));
        bytes += used;
        remaining -= used;
    }
    return out;
}

// Drops the fraction and saturates: 40000 gives 32767, -40000 gives -32768. The first test is
// negated so that NaN, which fails it, never reaches the cast, where it would be undefined
// behaviour.
int16_t toInt16(double value) {
    const double truncated = std::trunc(value);
    if (!(truncated >= -32768.0)) {
        return truncated > 0.0 ? 32767 : -32768; // NaN too
    }
    return static_cast<int16_t>(std::min(truncated, 32767.0));
}

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kReturn = 13;

} // namespace

HIDController::HIDController(PlatformInput_Linux& platform, std::unique_ptr<GamePadStateSource> pad)
    : platform(platform), poller(std::move(pad)) {}

// Starts from a scale of 1 and a size of 0, which remain when newWindow is null; finger positions
// then come out as 0. A window of 800 units and 1600 pixels gives a scale of 2.
void HIDController::attach(SDL_Window* newWindow) {
    window = newWindow;
    scaleX = 1.0f;
    scaleY = 1.0f;
    windowWidth = 0;
    windowHeight = 0;
    if (window != nullptr) {
        int pixelWidth = 0;
        int pixelHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        if (windowWidth > 0 && windowHeight > 0 && pixelWidth > 0 && pixelHeight > 0) {
            scaleX = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
            scaleY = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
        }
        // Characters arrive as text events only while SDL's text input runs;
        // it stays on, whether or not the text box is active.
        SDL_StartTextInput();
    }
    hideKeyboard();
}

bool HIDController::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: _onKeyDown(event.key.keysym, event.key.repeat != 0); return true;
    case SDL_KEYUP: _onKeyUp(event.key.keysym); return true;
    case SDL_TEXTINPUT: _onTextInput(event.text.text, sizeof(event.text.text)); return true;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes up from touches: the finger events
        // carry those touches already.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            _onMouseMotion(event.motion);
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            _onMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            _onPointerWheelChanged(event.wheel);
        }
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Touches that SDL makes up from the mouse: the mouse events carry them.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            _onFinger(event.tfinger);
        }
        return true;
    default: return false;
    }
}

// Goes by the key's place, not its letter, so a change of layout doesn't move the codes. SDL
// numbers each of the three ranges without gaps, which makes the code an offset: C is two past A
// and gives 67. SDL puts 0 after 9, so it has its own case. Callers drop a result of 0.
uint8_t HIDController::_translateVirtualKey(SDL_Scancode key) {
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) {
        return static_cast<uint8_t>(key - SDL_SCANCODE_1 + 49);
    }
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
        return static_cast<uint8_t>(key - SDL_SCANCODE_A + 65);
    }
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) {
        return static_cast<uint8_t>(key - SDL_SCANCODE_F1 + 112);
    }
    switch (key) {
    case SDL_SCANCODE_0: return 48;
    case SDL_SCANCODE_BACKSPACE: return 8;
    // The keypad's Enter is Return, as Windows gives both one key code.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_SLASH: return 191;
    default: return 0;
    }
}

// Inverts _translateVirtualKey by trying scancodes in rising order. Where two keys share a code
// the lower scancode wins, so 16 is named after the left Shift. The name follows the current
// layout: 65 reads "Q" on a French one. Code 0 is refused first, as unlisted keys would match it.
std::string HIDController::keyName(uint8_t code) {
    if (code == 0) {
        return {};
    }
    for (int scancode = SDL_SCANCODE_UNKNOWN + 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const auto place = static_cast<SDL_Scancode>(scancode);
        if (_translateVirtualKey(place) == code) {
            return SDL_GetKeyName(SDL_GetKeyFromScancode(place));
        }
    }
    return {};
}

void HIDController::_onKeyDown(const SDL_Keysym& key, bool repeat) {
    if (key.scancode == SDL_SCANCODE_AC_BACK) {
        if (!repeat) {
            _push(PlatformInputRecord::back());
        }
        return;
    }
    // Runs before the repeat test, so a held key keeps editing or deleting. Backspace raises no
    // text event in SDL, so its character is made here.
    if (textBoxActive) {
        _editTextBox(key.sym);
    } else if (key.sym == SDLK_BACKSPACE) {
        _push(PlatformInputRecord::textRecord(std::string(1, static_cast<char>(kBackspace))));
    }
    if (repeat) {
        return;
    }
    const uint8_t code = _translateVirtualKey(key.scancode);
    // The flag lets two keys that share a code, such as both Shifts, send one press; whichever is
    // released first sends the release.
    if (code != 0 && !keyDown[code]) {
        _push(PlatformInputRecord::key(code, true));
        keyDown[code] = true;
    }
}

void HIDController::_onKeyUp(const SDL_Keysym& key) {
    // Outside the text box the newline goes out on release, ahead of the key record, so a held
    // Return sends just one.
    if (!textBoxActive && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
        _push(PlatformInputRecord::textRecord("\n"));
    }
    const uint8_t code = _translateVirtualKey(key.scancode);
    if (code == 0) {
        return;
    }
    if (keyDown[code]) {
        _push(PlatformInputRecord::key(code, false));
        keyDown[code] = false;
    } else if (code == kReturn) {
        // A Return whose press went elsewhere (the text box, another window)
        // still reaches the engine as a whole key stroke.
        _push(PlatformInputRecord::key(kReturn, true));
        _push(PlatformInputRecord::key(kReturn, false));
    }
}

void HIDController::_onTextInput(const char* text, size_t capacity) {
    // strnlen stops at the array's end should the text fill it without a terminator. The text box
    // reports after each inserted character, so _onTextChanged compares one insertion at a time; a
    // refused character reports nothing.
    for (char32_t character : codePointsOf(std::string_view(text, ::strnlen(text, capacity)))) {
        if (textBoxActive) {
            if (character >= 32 && textBox.insert(character)) {
                _onTextChanged();
            }
        } else {
            _onCharacterReceived(character);
        }
    }
}

void HIDController::_onCharacterReceived(char32_t character) {
    // Backspace and Return come from the key handlers.
    if (!textBoxActive && character >= 32) {
        _push(PlatformInputRecord::textRecord(utf8Of(character)));
    }
}

void HIDController::_onMouseMoved(int32_t dx, int32_t dy) {
    if (!mouseGrabbed) {
        return;
    }
    const int16_t x = _pixelX(dx);
    const int16_t y = _pixelY(dy);
    // A zero delta would read as an absolute position at (0, 0).
    if (x != 0 || y != 0) {
        _push(PlatformInputRecord::mouse(x, y, true, 0, 0));
    }
}

// Under touch emulation a drag with the left button moves a touch and a hover sends none.
// Otherwise a free mouse sends its position, and a grabbed one just the movement from
// _onMouseMoved.
void HIDController::_onMouseMotion(const SDL_MouseMotionEvent& motion) {
    _onMouseMoved(motion.xrel, motion.yrel);
    const uint8_t slot = _slotOf({SDL_MOUSE_TOUCHID, 0});
    const int16_t x = _pixelX(motion.x);
    const int16_t y = _pixelY(motion.y);
    if (touchEmulation) {
        if (leftButtonDown) {
            _push(PlatformInputRecord::touch(x, y, 0, 0, slot));
        }
    } else if (!mouseGrabbed) {
        _pushPosition(x, y);
    }
}

void HIDController::_pushPosition(int16_t x, int16_t y) {
    _push(PlatformInputRecord::mouse(x, y, false, 0, 0));
    lastX = x;
    lastY = y;
    positionKnown = true;
}

void HIDController::_onMouseButton(const SDL_MouseButtonEvent& event, bool pressed) {
    // The held buttons are bits of a 32-bit mask, so a number outside 1 to 32 would shift out of
    // range.
    if (event.button < 1 || event.button > 32) {
        return;
    }
    const PointerId mouse{SDL_MOUSE_TOUCHID, 0};
    const bool left = event.button == SDL_BUTTON_LEFT;
    const uint32_t bit = uint32_t{1} << (event.button - 1);
    const int16_t x = _pixelX(event.x);
    const int16_t y = _pixelY(event.y);
    if (pressed) {
        // The first button down picks a free slot; more buttons pressed meanwhile stay on it.
        const uint8_t slot = heldMouseButtons == 0 ? _assignPointerSlot(mouse) : _slotOf(mouse);
        heldMouseButtons |= bit;
        if (left) {
            leftButtonDown = true;
        }
        if (touchEmulation) {
            if (left) {
                _push(PlatformInputRecord::touch(x, y, 1, 1, slot));
            }
        } else {
            // A press where the last position did not put the pointer (it
            // came to rest there while the game held the mouse, which then
            // reports movement only) is first a move to that place: screens
            // take a press at the pointer's last position.
            if (!mouseGrabbed && (!positionKnown || x != lastX || y != lastY)) {
                _pushPosition(x, y);
            }
            _push(PlatformInputRecord::mouse(x, y, false, left ? 1 : 2, 1));
        }
        return;
    }
    const uint8_t slot = _slotOf(mouse);
    if (touchEmulation) {
        if (left && leftButtonDown) {
            _push(PlatformInputRecord::touch(x, y, 1, 0, slot));
        }
    } else {
        _push(PlatformInputRecord::mouse(x, y, false, left ? 1 : 2, 0));
    }
    if (left) {
        leftButtonDown = false;
    }
    heldMouseButtons &= ~bit;
    // The slot lasts until the last button is up, so releasing the right button during a drag
    // leaves the left button's touch on its slot.
    if (heldMouseButtons == 0) {
        pointerSlots.erase(mouse);
    }
}

// SDL gives finger positions as fractions of the window, so they become window units here and
// pixels in _pixelX: 0.5 of 800 units at a scale of 2 is pixel 800.
void HIDController::_onFinger(const SDL_TouchFingerEvent& finger) {
    const PointerId pointer{finger.touchId, finger.fingerId};
    const int16_t x = _pixelX(static_cast<double>(finger.x) * windowWidth);
    const int16_t y = _pixelY(static_cast<double>(finger.y) * windowHeight);
    switch (finger.type) {
    case SDL_FINGERDOWN: _push(PlatformInputRecord::touch(x, y, 1, 1, _assignPointerSlot(pointer))); break;
    case SDL_FINGERMOTION: _push(PlatformInputRecord::touch(x, y, 0, 0, _slotOf(pointer))); break;
    default:
        // The slot is looked up before the entry goes; afterwards _slotOf would enter the finger
        // anew at slot 0.
        _push(PlatformInputRecord::touch(x, y, 1, 0, _slotOf(pointer)));
        pointerSlots.erase(pointer);
        break;
    }
}

void HIDController::_onPointerWheelChanged(const SDL_MouseWheelEvent& wheel) {
    int64_t notches = wheel.y;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if (notches == 0) {
        return; // a sideways turn
    }
    // One notch is 120 and the byte carries it signed: one notch down is -120, stored as 136, and
    // two notches up clamp from 240 to 127.
    const auto delta = static_cast<int8_t>(std::clamp<int64_t>(notches * 120, -128, 127));
    _push(PlatformInputRecord::mouse(0, 0, false, 3, static_cast<uint8_t>(delta)));
}

void HIDController::grabMouse() {
    if (touchEmulation) {
        return;
    }
    // Relative mode hides the cursor and reports the movement. It keeps the
    // pointer in the window only while the window has the keyboard focus,
    // which an X server without a window manager never gives it.
    SDL_SetRelativeMouseMode(SDL_TRUE);
    mouseGrabbed = true;
}

void HIDController::releaseMouse() {
    // Leaving relative mode, SDL puts the pointer where its own sum of the
    // movements says. A pointer that reports places rather than movements
    // (a tablet, a remote or virtual machine's pointer, synthetic input)
    // makes that sum meaningless, so the pointer stays where it is: where
    // the player sees it when the screen shows, and where a click lands.
    const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
    int globalX = 0;
    int globalY = 0;
    if (relative) {
        // Read while relative mode still holds, since leaving it moves the pointer; the warp below
        // restores this place.
        SDL_GetGlobalMouseState(&globalX, &globalY);
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    mouseGrabbed = false;
    if (relative) {
        SDL_WarpMouseGlobal(globalX, globalY);
    }
}

// The box gets one place beyond the limit for a Return: a limit of 10 makes it 11. A length of 0
// or less counts as no limit. lastText starts as the given text, so the first edit queues just its
// own difference.
void HIDController::showKeyboard(const std::string& text, int32_t maxLength, bool limited) {
    lastText = codePointsOf(text);
    textBox.setMaxLength(limited && maxLength > 0 && maxLength < kUnlimitedLength ? maxLength + 1
                                                                                  : kUnlimitedLength);
    textBox.setText(lastText);
    textBoxActive = true;
}

void HIDController::hideKeyboard() {
    textBoxActive = false;
}

// Replaces the baseline along with the text and queues nothing: the next edit is compared with
// this text.
void HIDController::updateTextBoxText(const std::string& text) {
    lastText = codePointsOf(text);
    textBox.setText(lastText);
}

void HIDController::_editTextBox(SDL_Keycode key) {
    bool changed = false;
    switch (key) {
    case SDLK_BACKSPACE: changed = textBox.backspace(); break;
    case SDLK_DELETE: changed = textBox.deleteForward(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: changed = textBox.insert(U'\r'); break;
    case SDLK_LEFT: textBox.moveCaretLeft(); break;
    case SDLK_RIGHT: textBox.moveCaretRight(); break;
    case SDLK_HOME: textBox.moveCaretHome(); break;
    case SDLK_END: textBox.moveCaretEnd(); break;
    default: break;
    }
    if (changed) {
        _onTextChanged();
    }
}

void HIDController::_onTextChanged() {
    if (!textBoxActive) {
        return;
    }
    std::u32string newText = textBox.getText();
    // May shorten newText, and it is the shortened text that the next change must be compared
    // with.
    _applyTextBoxChange(lastText, newText);
    lastText = std::move(newText);
}

// Suits a receiver that edits only at its end: it keeps the common start, sends a backspace for
// each old character after it, then the rest of the new text. "cat" to "cart" shares "ca", so one
// backspace, "r" and "t" go out. With a limit of 3, typing x before "abc" first cuts "xabc" to
// "xab", then sends three backspaces, "x", "a" and "b".
void HIDController::_applyTextBoxChange(const std::u32string& oldText, std::u32string& newText) {
    const size_t originalLength = newText.size();
    // A limited box holds its limit plus room for a Return: any other last
    // character that fills it is taken out again.
    const int32_t maxLength = textBox.getMaxLength();
    if (maxLength >= 1 && maxLength < kUnlimitedLength && newText.size() == static_cast<size_t>(maxLength) &&
        newText.back() != U'\0' && newText.back() != U'\r') {
        newText.pop_back();
    }

    const auto [oldEnd, newEnd] =
        std::mismatch(oldText.begin(), oldText.end(), newText.begin(), newText.end());
    const size_t prefix = static_cast<size_t>(oldEnd - oldText.begin());
    (void)newEnd;
    for (size_t i = prefix; i < oldText.size(); ++i) {
        TextInput.queueText(std::string(1, static_cast<char>(kBackspace)), 0);
    }
    for (size_t i = prefix; i < newText.size(); ++i) {
        if (newText[i] == U'\r' && i + 1 < newText.size() && newText[i + 1] == U'\n') {
            TextInput.queueText("\n", 0);
            ++i;
        } else {
            TextInput.queueText(utf8Of(newText[i]), 0);
        }
    }

    // A Return followed by a line feed has gone out as one newline and is now dropped from the
    // text that is kept; a Return alone stays.
    std::u32string withoutPairs;
    withoutPairs.reserve(newText.size());
    for (size_t i = 0; i < newText.size(); ++i) {
        if (newText[i] == U'\r' && i + 1 < newText.size() && newText[i + 1] == U'\n') {
            ++i;
            continue;
        }
        withoutPairs.push_back(newText[i]);
    }
    newText = std::move(withoutPairs);
    // The steps above only remove characters, so an equal size means nothing changed and the box
    // is left alone.
    if (newText.size() != originalLength) {
        textBox.setText(newText);
    }
}

// Takes the lowest number no other pointer holds: with 0 and 2 taken it gives 1. The pointer's own
// old entry doesn't count, so it can get the same slot again. With 256 others held it falls back
// to 0. The counter is wider than a byte, which could never pass 255.
uint8_t HIDController::_assignPointerSlot(const PointerId& pointer) {
    uint8_t slot = 0;
    for (int32_t candidate = 0; candidate <= 255; ++candidate) {
        const bool used = std::any_of(pointerSlots.begin(), pointerSlots.end(), [&](const auto& entry) {
            return entry.first != pointer && entry.second == candidate;
        });
        if (!used) {
            slot = static_cast<uint8_t>(candidate);
            break;
        }
    }
    pointerSlots[pointer] = slot;
    return slot;
}

// Looking up also stores: an unknown pointer is entered at slot 0. A mouse that merely moved
// therefore has an entry, and a finger put down next, with no other pointer down, gets slot 1.
uint8_t HIDController::_slotOf(const PointerId& pointer) {
    return pointerSlots.try_emplace(pointer, uint8_t{0}).first->second;
}

int16_t HIDController::_pixelX(double windowX) const {
    return toInt16(windowX * scaleX);
}

int16_t HIDController::_pixelY(double windowY) const {
    return toInt16(windowY * scaleY);
}

void HIDController::_push(PlatformInputRecord record) {
    platform._pushInputEvent(std::move(record));
}
