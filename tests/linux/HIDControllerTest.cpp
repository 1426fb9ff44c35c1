#include "linux/HIDController.h"

#include "Input/KeyInput.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"
#include "linux/PlatformInput_Linux.h"
#include "support/InputTestDoubles.h"
#include "support/SdlTestSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NoGamePad : public GamePadStateSource {
public:
    bool read(GamePadState&) override { return false; }
};

// SDL with the dummy video driver and a 640 by 480 window; events are pushed
// through SDL's queue, handed to the platform input as the frame's event loop
// does, and drained into the input queues.
class HIDControllerTest : public testing::Test {
protected:
    HIDControllerTest() : input(std::make_unique<NoGamePad>()) {
        resetInputQueues();
        input.setupInput(sdl.getWindow());
    }
    ~HIDControllerTest() override { resetInputQueues(); }

    HIDController& hid() { return input.getHIDController(); }

    // One frame: the pushed events, then the drain. The queues start empty.
    void frame(std::initializer_list<SDL_Event> events) {
        resetInputQueues();
        for (const SDL_Event& event : events) {
            sdl.push(event);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            input.handleEvent(event);
        }
        input._pumpInput();
    }

    // A key at its US place; `place` overrides it for another layout.
    SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false,
                  SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = sdl.getWindowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = place != SDL_SCANCODE_UNKNOWN ? place : SDL_GetScancodeFromKey(code);
        return event;
    }
    SDL_Event text(const char* utf8) {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = sdl.getWindowId();
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        return event;
    }
    SDL_Event motion(Sint32 x, Sint32 y, Sint32 dx = 0, Sint32 dy = 0, Uint32 which = 0) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = sdl.getWindowId();
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        return event;
    }
    SDL_Event button(Uint32 type, Uint8 which, Sint32 x, Sint32 y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = sdl.getWindowId();
        event.button.button = which;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    SDL_Event wheel(Sint32 y, bool flipped = false) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = sdl.getWindowId();
        event.wheel.y = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return event;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = sdl.getWindowId();
        return event;
    }

    static std::vector<std::pair<int32_t, int32_t>> keys() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const KeyInputEvent& event : KeyInput.events) {
            out.emplace_back(event.state, event.keyCode);
        }
        return out;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const TextInputEvent& event : TextInput.events) {
            out.push_back(event.text);
        }
        return out;
    }
    // Mouse events as "button state x y dx dy".
    static std::vector<std::string> mouse() {
        std::vector<std::string> out;
        for (const PointerStateEvent& e : MouseInput.events) {
            out.push_back(std::to_string(e.button) + " " + std::to_string(static_cast<int8_t>(e.state)) +
                          " " + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.dx) +
                          " " + std::to_string(e.dy));
        }
        return out;
    }
    // Events of a touch slot as "button state x y".
    static std::vector<std::string> touches(int32_t slot) {
        std::vector<std::string> out;
        for (const PointerStateEvent& e : TouchInput.getSlot(slot).events) {
            out.push_back(std::to_string(e.button) + " " + std::to_string(e.state) + " " +
                          std::to_string(e.x) + " " + std::to_string(e.y));
        }
        return out;
    }

    SdlTestSession sdl;
    PlatformInput_Linux input;
};

using KeyList = std::vector<std::pair<int32_t, int32_t>>;

TEST(HIDControllerKeyTest, OnlyTheEngineKeysKeepACode) {
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_Z, 90},        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_1, 49},           {SDL_SCANCODE_9, 57},        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F12, 123},        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},   {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, 17},       {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, 33},      {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_SLASH, 191},   {SDL_SCANCODE_TAB, 0},
        {SDL_SCANCODE_LALT, 0},         {SDL_SCANCODE_KP_1, 0},      {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_F13, 0},          {SDL_SCANCODE_DELETE, 0},    {SDL_SCANCODE_CAPSLOCK, 0},
        {SDL_SCANCODE_MINUS, 0},        {SDL_SCANCODE_AC_BACK, 0},
    };
    for (const auto& [key, code] : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        EXPECT_EQ(HIDController::_translateVirtualKey(key), code);
    }
}

// Keys are bound by their place: the key left of S is code 65 whichever
// letter the layout prints on it (Q on AZERTY), and its name follows the
// layout (SDL's own US one here).
TEST_F(HIDControllerTest, KeysAreBoundByPlaceAndNamedByTheLayout) {
    frame({key(SDL_KEYDOWN, SDLK_q, false, SDL_SCANCODE_A), key(SDL_KEYUP, SDLK_q, false, SDL_SCANCODE_A)});
    EXPECT_EQ(keys(), (KeyList{{1, 65}, {0, 65}}));
    EXPECT_EQ(HIDController::keyName(65), "A");
    EXPECT_EQ(HIDController::keyName(27), "Escape");
    EXPECT_EQ(HIDController::keyName(0), "");
    EXPECT_EQ(HIDController::keyName(200), "");
}

// The system's back key is one back record per press, never a key code.
TEST_F(HIDControllerTest, TheBackKeyIsABackRecord) {
    int backs = 0;
    input.setBackHandler([&] { ++backs; });
    frame(
        {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_AC_BACK, true), key(SDL_KEYUP, SDLK_AC_BACK)});
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(keys(), KeyList{});
}

TEST_F(HIDControllerTest, AHeldKeyIsOnePressAndOneReleaseWhileItsCharacterRepeats) {
    frame({key(SDL_KEYDOWN, SDLK_a), text("a"), key(SDL_KEYDOWN, SDLK_a, true), text("a"),
           key(SDL_KEYDOWN, SDLK_a, true), key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_TAB)});
    EXPECT_EQ(keys(), (KeyList{{1, 65}, {0, 65}}));
    EXPECT_THAT(texts(), ElementsAre("a", "a"));
}

TEST_F(HIDControllerTest, HeldBackspaceRepeatsItsTextOutsideTheTextBox) {
    frame({key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, true),
           key(SDL_KEYDOWN, SDLK_BACKSPACE, true), key(SDL_KEYUP, SDLK_BACKSPACE)});
    EXPECT_EQ(keys(), (KeyList{{1, 8}, {0, 8}}));
    EXPECT_THAT(texts(), ElementsAre("\b", "\b", "\b"));
}

TEST_F(HIDControllerTest, AReturnReleasedWithoutItsPressIsAWholeKeyStroke) {
    frame({key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(keys(), (KeyList{{1, 13}}));
    frame({key(SDL_KEYUP, SDLK_RETURN)});
    EXPECT_EQ(keys(), (KeyList{{0, 13}}));
    EXPECT_THAT(texts(), ElementsAre("\n"));

    frame({key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYUP, SDLK_b)});
    EXPECT_EQ(keys(), (KeyList{{1, 13}, {0, 13}}));
    EXPECT_THAT(texts(), ElementsAre("\n"));
}

// The keypad's Enter is Return: the same key code, the newline outside the
// text box and the carriage return in it.
TEST_F(HIDControllerTest, TheKeypadEnterIsReturn) {
    frame({key(SDL_KEYDOWN, SDLK_KP_ENTER), key(SDL_KEYUP, SDLK_KP_ENTER)});
    EXPECT_EQ(keys(), (KeyList{{1, 13}, {0, 13}}));
    EXPECT_THAT(texts(), ElementsAre("\n"));

    hid().showKeyboard("ab", 15, true);
    frame({key(SDL_KEYDOWN, SDLK_KP_ENTER), key(SDL_KEYUP, SDLK_KP_ENTER)});
    EXPECT_EQ(keys(), (KeyList{{1, 13}, {0, 13}}));
    EXPECT_THAT(texts(), ElementsAre("\r"));
    EXPECT_EQ(hid().getTextBox().getText(), U"ab\r");
}

TEST_F(HIDControllerTest, TypedTextArrivesOneCodePointAtATimeWithoutControlCharacters) {
    frame({text("a\x01\xc3\xa9\xf0\x9f\x98\x80"), text("\x1f"),
           text("b\xff"
                "c")});
    // Characters outside the basic plane stay whole; an invalid sequence ends
    // the event's text.
    EXPECT_THAT(texts(), ElementsAre("a", "\xc3\xa9", "\xf0\x9f\x98\x80", "b"));
    EXPECT_THAT(keys(), IsEmpty());
}

TEST_F(HIDControllerTest, TheWheelTurnsIntoDeltasOf120PerNotchWithinASignedByte) {
    const std::pair<SDL_Event, int> cases[] = {
        {wheel(1), 120}, {wheel(3), 127}, {wheel(-1), -120}, {wheel(-2), -128}, {wheel(1, true), -120},
    };
    for (const auto& [event, delta] : cases) {
        SCOPED_TRACE(delta);
        frame({motion(5, 6), event});
        EXPECT_THAT(mouse(), ElementsAre("0 0 5 6 0 0", "3 " + std::to_string(delta) + " 0 0 0 0"));
        // The wheel leaves the position alone.
        EXPECT_EQ(MouseInput.x, 5);
    }
    frame({wheel(0)});
    EXPECT_THAT(mouse(), IsEmpty());
}

TEST_F(HIDControllerTest, TheMouseReportsPositionsUntilGrabbedAndThenOnlyItsMovement) {
    frame({motion(10, 20), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
           button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21),
           button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22),
           button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 12, 22)});
    // A press away from the last position is a move there first.
    EXPECT_THAT(mouse(), ElementsAre("0 0 10 20 0 0", "1 1 10 20 0 0", "0 0 11 21 0 0", "2 1 11 21 0 0",
                                     "1 0 12 22 0 0", "2 0 12 22 0 0"));

    hid().grabMouse();
    EXPECT_TRUE(hid().isMouseGrabbed());
    frame({motion(30, 30, 5, -3), motion(30, 30, 0, 0)});
    EXPECT_THAT(mouse(), ElementsAre("0 0 0 0 5 -3"));
    EXPECT_EQ(MouseInput.x, 0);

    hid().releaseMouse();
    frame({motion(40, 41, 1, 1)});
    EXPECT_THAT(mouse(), ElementsAre("0 0 40 41 0 0"));

    // Moved while held, the pointer came to rest where no position said:
    // a press there tells the place before it.
    hid().grabMouse();
    frame({motion(70, 80, 30, 39)});
    hid().releaseMouse();
    frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 70, 80),
           button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 80)});
    EXPECT_THAT(mouse(), ElementsAre("0 0 70 80 0 0", "1 1 70 80 0 0", "1 0 70 80 0 0"));

    // Mouse events SDL makes from touches are left to the finger events.
    frame({motion(1, 1, 0, 0, SDL_TOUCH_MOUSEID)});
    EXPECT_THAT(mouse(), IsEmpty());
}

TEST_F(HIDControllerTest, TouchesTakeTheLowestFreeSlotAndPositionsInPixels) {
    frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 2, 0.0f, 1.0f),
           finger(SDL_FINGERMOTION, 2, 0.1f, 0.5f)});
    EXPECT_THAT(touches(0), ElementsAre("1 1 320 120"));
    EXPECT_THAT(touches(1), ElementsAre("1 1 0 480", "0 0 64 240"));

    frame({finger(SDL_FINGERUP, 1, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 3, 0.0f, 0.0f)});
    EXPECT_THAT(touches(0), ElementsAre("1 0 320 120", "1 1 0 0"));
    EXPECT_THAT(touches(1), IsEmpty());

    // Touches SDL makes from the mouse are left to the mouse events.
    frame({finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_THAT(touches(2), IsEmpty());
}

TEST_F(HIDControllerTest, AMouseThatMovedHoldsSlotZero) {
    frame({motion(1, 1), finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f)});
    EXPECT_THAT(touches(1), ElementsAre("1 1 0 0"));
    EXPECT_THAT(touches(0), IsEmpty());
}

TEST_F(HIDControllerTest, UnderTouchEmulationTheLeftButtonIsAFinger) {
    hid().grabMouse();
    input.toggleTouchEmulation();
    EXPECT_FALSE(hid().isMouseGrabbed());
    hid().grabMouse();
    EXPECT_FALSE(hid().isMouseGrabbed());

    frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
           button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), motion(6, 6),
           button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), motion(31, 42, 1, 2),
           button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 42), motion(50, 50)});
    EXPECT_THAT(mouse(), IsEmpty());
    EXPECT_THAT(touches(0), ElementsAre("1 1 30 40", "0 0 31 42", "1 0 31 42"));

    input.toggleTouchEmulation();
    EXPECT_TRUE(hid().isMouseGrabbed());
}

TEST_F(HIDControllerTest, TheTextBoxQueuesItsChangesAndKeepsItsLimit) {
    hid().showKeyboard("abc", 10, true);
    EXPECT_EQ(hid().getTextBox().getMaxLength(), 11);
    frame({key(SDL_KEYDOWN, SDLK_d), text("d"), key(SDL_KEYUP, SDLK_d), text("efghij")});
    // Keys still reach the engine; the text comes from the box.
    EXPECT_EQ(keys(), (KeyList{{1, 68}, {0, 68}}));
    EXPECT_THAT(texts(), ElementsAre("d", "e", "f", "g", "h", "i", "j"));

    // Full at ten: an eleventh character is taken out again.
    frame({text("k")});
    EXPECT_THAT(texts(), IsEmpty());
    EXPECT_EQ(hid().getTextBox().getText(), U"abcdefghij");

    // Return is not taken out: its lone CR is queued and stays.
    frame({key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), text("x")});
    EXPECT_THAT(texts(), ElementsAre("\r"));
    EXPECT_EQ(hid().getTextBox().getText(), U"abcdefghij\r");

    frame({key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_THAT(texts(), ElementsAre("\b"));

    // An insertion before the end: what followed is erased and typed again.
    frame({key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_LEFT), text("Z")});
    EXPECT_THAT(texts(), ElementsAre("\b", "\b", "Z", "i"));
    EXPECT_EQ(hid().getTextBox().getText(), U"abcdefghZi");

    hid().updateTextBoxText("hello");
    frame({});
    EXPECT_EQ(hid().getTextBox().getText(), U"hello");
    EXPECT_THAT(texts(), IsEmpty());

    // Closed: typing goes back to the text records.
    hid().hideKeyboard();
    frame({text("q"), key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_THAT(texts(), ElementsAre("q", "\b"));
    EXPECT_EQ(hid().getTextBox().getText(), U"hello");
}

TEST_F(HIDControllerTest, AnUnlimitedTextBoxHoldsFiftyThousandCharacters) {
    hid().showKeyboard("", 0, false);
    EXPECT_EQ(hid().getTextBox().getMaxLength(), HIDController::kUnlimitedLength);
    hid().showKeyboard("", 2147483647, true);
    EXPECT_EQ(hid().getTextBox().getMaxLength(), HIDController::kUnlimitedLength);
    hid().showKeyboard("\xc3\xa9t\xc3\xa9", 3, true);
    EXPECT_EQ(hid().getTextBox().getText(), U"\u00e9t\u00e9");
    EXPECT_EQ(hid().getTextBox().getCaret(), 3u);
}

} // namespace
