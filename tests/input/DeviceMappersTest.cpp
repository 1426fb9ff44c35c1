/*
 * Drives the keyboard, mouse, game pad and touch mappers through the global input queues and
 * checks the events they put in an InputEventQueue. A typical test sets a mapping, feeds raw
 * device input, calls tick and reads the result with takeEvents as short strings, such as down:0
 * for a button id. The return value of tick is checked separately, since it tells that the device
 * was used and not that an event came out. Between simulated frames clearInputDeviceQueue discards
 * the entries already read.
 */
#include "Input/ButtonIdRegistry.h"
#include "Input/GamePadInput.h"
#include "Input/GamePadMapper.h"
#include "Input/KeyInput.h"
#include "Input/KeyboardMapper.h"
#include "Input/MouseMapper.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"
#include "Input/TouchMapper.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A registry of "a" (id 0), "b" (1), "c" (2) and "d" (3) and a standing
// clock.
class DeviceMappersTest : public testing::Test {
protected:
    DeviceMappersTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            registry.registerButton(name);
        }
        // The device queues are globals shared by the tests of the program, so they are emptied
        // both before and after each test of this fixture.
        resetInputQueues();
        ManualClock::nowS = 0.0;
    }
    ~DeviceMappersTest() override { resetInputQueues(); }

    InputEventQueue queue;
    StubBindingFactory bindings;
    ButtonIdRegistry registry;
};

TEST_F(DeviceMappersTest, KeysGiveEveryBoundIdAndTextComesFirst) {
    KeyboardMapper keyboard(queue, bindings, registry);
    InputMapping mapping;
    mapping.keys = {{"a", 65}, {"b", 65}, {"c", 66}};
    keyboard.setMapping(mapping);

    KeyInput.append(1, 65);
    KeyInput.append(0, 65);
    TextInput.queueText("x", 0);
    EXPECT_TRUE(keyboard.tick());
    // The ids of one key come in no particular order.
    const std::vector<std::string> events = takeEvents(queue);
    // One text event plus a down and an up for each of a and b, which share key 65.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], "text:x");
    EXPECT_THAT(std::vector(events.begin() + 1, events.begin() + 3),
                UnorderedElementsAre("down:0", "down:1"));
    EXPECT_THAT(std::vector(events.begin() + 3, events.end()), UnorderedElementsAre("up:0", "up:1"));

    // Read entries are not read again within the frame.
    EXPECT_FALSE(keyboard.tick());

    keyboard.clearInputDeviceQueue();
    // Text alone is not keyboard use; an unbound key is.
    TextInput.queueText("y", 1);
    EXPECT_FALSE(keyboard.tick());
    EXPECT_THAT(takeEvents(queue), ElementsAre("text:y"));
    KeyInput.append(1, 90);
    EXPECT_TRUE(keyboard.tick());
    EXPECT_THAT(takeEvents(queue), IsEmpty());

    // A new mapping replaces the table.
    keyboard.clearInputDeviceQueue();
    keyboard.setMapping(InputMapping{});
    KeyInput.append(1, 65);
    EXPECT_TRUE(keyboard.tick());
    EXPECT_THAT(takeEvents(queue), IsEmpty());
}

TEST_F(DeviceMappersTest, MouseWheelButtonsMovesAndPositions) {
    MouseMapper mouse(queue, bindings, registry);
    InputMapping mapping;
    mapping.mouse.buttons = {{"a", 1}, {"b", 2}};
    mapping.mouse.wheelUp = {"c", "d"};
    mapping.mouse.wheelDown = {"d"};
    mouse.setMapping(mapping);
    mouse.setScreenSize(1000, 600);

    // A wheel step presses and releases each button bound to its direction, then sends the step as
    // a fraction: 120 / 127 gives 0.9449.
    PointerState::feed(MouseInput, PointerState::kButtonWheel, 120, 0, 0, 0, 0);
    // The amount travels as an unsigned byte and is read back as signed: -120 becomes 136 and then
    // -120 again, and -120 / 128 gives -0.9375.
    PointerState::feed(MouseInput, PointerState::kButtonWheel, static_cast<uint8_t>(-120), 0, 0, 0, 0);
    PointerState::feed(MouseInput, PointerState::kButtonPrimary, 1, 5, 6, 0, 0);
    PointerState::feed(MouseInput, PointerState::kButtonOther, 0, 5, 6, 0, 0);
    // Grabbed: relative movement 5 right and 10 down.
    PointerState::feed(MouseInput, PointerState::kButtonMove, 0, 0, 0, 5, 10);
    PointerState::feed(MouseInput, PointerState::kButtonMove, 0, 300, 200, 0, 0);
    EXPECT_TRUE(mouse.tick());
    // Both look axes are divided by 1000, so 5 and 10 become 0.005 and 0.01; the screen height of
    // 600 plays no part, and y changes its sign.
    EXPECT_THAT(takeEvents(queue),
                ElementsAre("down:2", "up:2", "down:3", "up:3", "dir:2:0,0.9449", "down:3", "up:3",
                            "dir:2:0,-0.9375", "down:0", "up:1", "dir:1:0.005,-0.01", "ptr:1:300,200"));
    EXPECT_FALSE(mouse.tick());

    // Inverted look keeps the vertical sign.
    mouse.clearInputDeviceQueue();
    mapping.mouse.invertY = true;
    mouse.setMapping(mapping);
    PointerState::feed(MouseInput, PointerState::kButtonMove, 0, 0, 0, 0, 10);
    EXPECT_TRUE(mouse.tick());
    EXPECT_THAT(takeEvents(queue), ElementsAre("dir:1:0,0.01"));
}

// A button bound to several ids gives them in the mapping's order: a menu's
// "pointer pressed" before the select that may open the next screen.
TEST_F(DeviceMappersTest, AMouseButtonBoundSeveralTimesKeepsTheMappingsOrder) {
    MouseMapper mouse(queue, bindings, registry);
    InputMapping mapping;
    // The second order, c, a, b, gives the ids 2, 0, 1, so a mapper that sorted by id would fail
    // here.
    for (const std::vector<std::string>& order : {std::vector<std::string>{"a", "b", "c"}, {"c", "a", "b"}}) {
        mapping.mouse.buttons.clear();
        for (const std::string& name : order) {
            mapping.mouse.buttons.push_back({name, 1});
        }
        mouse.setMapping(mapping);
        PointerState::feed(MouseInput, PointerState::kButtonPrimary, 1, 5, 6, 0, 0);
        EXPECT_TRUE(mouse.tick());
        // Drops the press that was read, so the next round sees only its own. The mapped events
        // are not touched; they wait in queue for takeEvents.
        mouse.clearInputDeviceQueue();
        const std::vector<std::string> events = takeEvents(queue);
        std::vector<std::string> expected;
        for (const std::string& name : order) {
            expected.push_back("down:" + std::to_string(registry.getButtonId(name)));
        }
        EXPECT_EQ(events, expected);
    }
}

class GamePadMapperTest : public DeviceMappersTest {
protected:
    GamePadMapperTest() {
        InputMapping mapping;
        mapping.gamePad.buttons = {{"a", 0}, {"b", 0}};
        mapping.gamePad.triggers = {{"c", 1}};
        // An entry holds the stick, its direction id and the flags that invert x and y: stick 0
        // has x inverted, stick 1 has y inverted and is also the turn stick.
        mapping.gamePad.sticks = {{0, 0, true, false}, {1, 1, false, true}};
        mapping.gamePad.turnStickIndex = 1;
        pad.setMapping(mapping);
    }

    GamePadMapper pad{queue, bindings, registry, &ManualClock::read};
};

TEST_F(GamePadMapperTest, ButtonsAndTriggersPastHalfWay) {
    GamePadInput.push_back(GamePadEvent::button(0, true));
    GamePadInput.push_back(GamePadEvent::button(3, true));
    // 0.7 presses c, the repeat and 0.9 change nothing, and the fall to 0.5 and then 0.4 gives a
    // single release.
    for (const float value : {0.7f, 0.7f, 0.9f, 0.5f, 0.4f, 0.4f}) {
        GamePadInput.push_back(GamePadEvent::trigger(1, value));
    }
    EXPECT_TRUE(pad.tick());
    const std::vector<std::string> events = takeEvents(queue);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_THAT(std::vector(events.begin(), events.begin() + 2), UnorderedElementsAre("down:0", "down:1"));
    EXPECT_THAT(std::vector(events.begin() + 2, events.end()), ElementsAre("down:2", "up:2"));
    // tick itself takes the entries out of the game pad queue, so no clearInputDeviceQueue is
    // needed before the next tick.
    EXPECT_TRUE(GamePadInput.empty());
    EXPECT_FALSE(pad.tick());
}

TEST_F(GamePadMapperTest, SticksSendDirectionsAndTheTurnStickTurnsAtARate) {
    ManualClock::nowS = 10.0;
    GamePadInput.push_back(GamePadEvent::stick(0, GamePadEvent::kStickMoved, 0.5f, 0.25f));
    GamePadInput.push_back(GamePadEvent::stick(1, GamePadEvent::kStickMoved, 1.0f, 0.5f));
    EXPECT_TRUE(pad.tick());
    // Movement stick with its x inverted; the first turn has no elapsed time.
    EXPECT_THAT(takeEvents(queue), ElementsAre("dir:0:-0.5,0.25"));

    // The turn goes on without new events, y inverted, 0.45 a second.
    ManualClock::nowS = 12.0;
    EXPECT_FALSE(pad.tick());
    // Two seconds at 0.45 a second make 0.9: x is 1.0 * 0.9, and y is 0.5 * 0.9 with its sign
    // flipped. tick still returned false, as no new input arrived.
    EXPECT_THAT(takeEvents(queue), ElementsAre("dir:1:0.9,-0.45"));

    // Another stick's event after the turn stick's stops the turn that tick.
    GamePadInput.push_back(GamePadEvent::stick(1, GamePadEvent::kStickMoved, 1.0f, 0.0f));
    GamePadInput.push_back(GamePadEvent::stick(0, GamePadEvent::kStickMoved, 0.0f, 0.0f));
    ManualClock::nowS = 13.0;
    EXPECT_TRUE(pad.tick());
    // The -0 is the inverted x of a centred stick.
    EXPECT_THAT(takeEvents(queue), ElementsAre("dir:0:-0,0"));

    GamePadInput.push_back(GamePadEvent::stick(1, GamePadEvent::kStickMoved, 1.0f, 0.0f));
    ManualClock::nowS = 14.0;
    pad.tick();
    ManualClock::nowS = 15.0;
    pad.tick();
    // Each turn covers one second. The first is measured from 13.0 and not from the last turn at
    // 12.0, which would give 0.9, so a tick that does not turn still moves the reference time.
    EXPECT_THAT(takeEvents(queue), ElementsAre("dir:1:0.45,-0", "dir:1:0.45,-0"));
    // Released: no more turning.
    GamePadInput.push_back(GamePadEvent::stick(1, GamePadEvent::kStickReleased, 0.0f, 0.0f));
    ManualClock::nowS = 16.0;
    pad.tick();
    ManualClock::nowS = 17.0;
    pad.tick();
    EXPECT_THAT(takeEvents(queue), IsEmpty());
}

TEST_F(DeviceMappersTest, TouchListsHeldAndNewPointersButNotReleasedOnes) {
    TouchMapper touch(queue, bindings, registry, &ManualClock::read);
    TouchInput.feed(1, 1, 10, 20, 0);
    EXPECT_TRUE(touch.tick());
    touch.clearInputDeviceQueue();

    // Slot 0 stays down; slot 1 lands and lifts within the frame; slot 2
    // lifts.
    TouchInput.feed(1, 1, 30, 40, 1);
    TouchInput.feed(1, 0, 30, 40, 1);
    TouchInput.feed(1, 1, 50, 60, 2);
    EXPECT_TRUE(touch.tick());
    touch.clearInputDeviceQueue();
    TouchInput.feed(1, 0, 50, 60, 2);
    EXPECT_TRUE(touch.tick());
    // The reference stays bound to the mapper's own list, so the checks further down see what
    // later ticks put in it.
    const std::vector<TouchPointer>& pointers = touch.getControls().getPointers();
    // Slot 2 lifted in this frame after being held in an earlier one, so it is no longer listed.
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, 0);
    EXPECT_TRUE(pointers[0].held);
    touch.clearInputDeviceQueue();

    TouchInput.feed(1, 1, 30, 40, 1);
    TouchInput.feed(1, 0, 30, 40, 1);
    EXPECT_TRUE(touch.tick());
    // A tap that begins and ends between two ticks is still listed for that one tick, marked as
    // not held, so that a short touch is not lost.
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_TRUE(pointers[0].held);
    EXPECT_EQ(pointers[1].id, 1);
    EXPECT_FALSE(pointers[1].held);
    EXPECT_EQ(pointers[1].x, 30.0f);
    EXPECT_EQ(pointers[1].y, 40.0f);
    touch.clearInputDeviceQueue();

    TouchInput.feed(1, 0, 10, 20, 0);
    EXPECT_TRUE(touch.tick());
    EXPECT_THAT(pointers, IsEmpty());
    touch.clearInputDeviceQueue();
    EXPECT_FALSE(touch.tick());
}

TEST_F(DeviceMappersTest, TouchMappingBuildsControlsInOrderAndReleasesHeldButtons) {
    TouchMapper touch(queue, bindings, registry, &ManualClock::read);
    touch.setScreenSize(800, 600);
    InputMapping mapping;
    TouchGlyphButtonBinding glyph;
    glyph.buttonName = "a";
    glyph.phaseMask = 3;
    mapping.touch.glyphButtons = {glyph};
    mapping.touch.textButtons = {TouchTextButtonBinding{}};
    mapping.touch.passthroughButtons = {"b", "c"};
    mapping.touch.hasTurnInteract = true;
    touch.setMapping(mapping);
    // One glyph button, one text button, two passthrough buttons and the turn-and-interact control
    // make 5, with the last of them at index 4.
    EXPECT_EQ(touch.getControls().getControlCount(), 5u);
    ASSERT_NE(touch.getControls().getTurnInteract(), nullptr);
    EXPECT_EQ(&touch.getControls().getControl(4), touch.getControls().getTurnInteract());

    // The stub's areas are all (0, 0, 0, 0): a touch at the origin presses
    // the glyph button, which takes it.
    TouchInput.feed(1, 1, 0, 0, 0);
    touch.tick();
    EXPECT_THAT(takeEvents(queue), ElementsAre("down:0"));
    // Replacing the mapping while a is held queues its release; without it a would stay down with
    // no control left to lift it.
    touch.setMapping(InputMapping{});
    EXPECT_THAT(takeEvents(queue), ElementsAre("up:0"));
    EXPECT_EQ(touch.getControls().getControlCount(), 0u);
    EXPECT_EQ(touch.getControls().getTurnInteract(), nullptr);
}

} // namespace
