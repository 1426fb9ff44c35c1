#include "linux/SdlGamePadStateSource.h"

#include "support/SdlTestSession.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A virtual joystick of SDL's: a game controller type gets SDL's own
// mapping, an unknown type only what the hints give it.
int attachVirtualPad(SDL_JoystickType type) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Sets the state of the virtual joystick at `index` and lets SDL take it in.
class VirtualPad {
public:
    explicit VirtualPad(int index) : joystick(SDL_JoystickOpen(index)) {}
    ~VirtualPad() {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
    }
    void button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0); }
    void axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    void update() { SDL_GameControllerUpdate(); }
    SDL_Joystick* get() const { return joystick; }

private:
    SDL_Joystick* joystick;
};

class SdlGamePadStateSourceTest : public testing::Test {
protected:
    // SDL drops pad input while none of its windows has the focus, as the
    // hidden test window never does.
    SdlGamePadStateSourceTest() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

    SdlTestSession sdl;
};

TEST_F(SdlGamePadStateSourceTest, NoControllerReadsNothing) {
    SdlGamePadStateSource source;
    GamePadState state;
    EXPECT_FALSE(source.read(state));
}

TEST_F(SdlGamePadStateSourceTest, AControllerReadsAsXInputWithYUpAndByteTriggers) {
    SdlGamePadStateSource source;
    const int index = attachVirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    {
        // The first read opens the controller; SDL's state of it starts with
        // the next update.
        GamePadState state;
        ASSERT_TRUE(source.read(state));
        VirtualPad pad(index);
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // SDL: up
        pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 1000);  // SDL: down
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); // SDL: the middle of the trigger's travel
        pad.update();
        ASSERT_TRUE(source.read(state));
        EXPECT_EQ(state.buttons,
                  GamePadPoller::kButtonA | GamePadPoller::kButtonBack | GamePadPoller::kButtonDpadLeft);
        EXPECT_EQ(state.thumbLX, -32768);
        EXPECT_EQ(state.thumbLY, 32767);
        EXPECT_EQ(state.thumbRY, -1000);
        EXPECT_EQ(state.leftTrigger, 255);
        EXPECT_EQ(state.rightTrigger, 127);
    }

    // Unplugged: nothing more is read, until a controller is there again.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    SDL_GameControllerUpdate();
    GamePadState state;
    EXPECT_FALSE(source.read(state));
    ASSERT_GE(attachVirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER), 0);
    EXPECT_TRUE(source.read(state));
}

TEST_F(SdlGamePadStateSourceTest, TheUsersConfigHintMapsAnUnknownPad) {
    // SDL reads the hint when its game controller subsystem starts; the
    // source starts it. The GUID is the virtual bus with the test pad's ids.
    ::setenv("SDL_GAMECONTROLLERCONFIG", "ff000000341200007856000000007600,Hinted pad,a:b3,lefty:a1,", 1);
    SdlGamePadStateSource source;
    ::unsetenv("SDL_GAMECONTROLLERCONFIG");
    const int index = attachVirtualPad(SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    GamePadState state;
    ASSERT_TRUE(source.read(state));
    VirtualPad pad(index);
    pad.button(3, true);
    pad.axis(1, 32767);
    pad.update();
    ASSERT_TRUE(source.read(state));
    EXPECT_EQ(state.buttons, GamePadPoller::kButtonA);
    EXPECT_EQ(state.thumbLY, -32767);
}

TEST(SdlGamePadStateSourceAxisTest, FlippingAndTriggerBytesStayInRange) {
    EXPECT_EQ(SdlGamePadStateSource::flipAxis(-32768), 32767);
    EXPECT_EQ(SdlGamePadStateSource::flipAxis(32767), -32767);
    EXPECT_EQ(SdlGamePadStateSource::flipAxis(0), 0);
    EXPECT_EQ(SdlGamePadStateSource::triggerByte(-5), 0);
    EXPECT_EQ(SdlGamePadStateSource::triggerByte(0), 0);
    EXPECT_EQ(SdlGamePadStateSource::triggerByte(32767), 255);
}

} // namespace
