/*
 * Drives a TouchControlSet one frame at a time and compares the events it queues, written as text,
 * with the expected ones. frame() replaces the pointers, lets the controls handle them and empties
 * the queue, so each expectation lists only what that frame changed. Areas, flags and texts come
 * from the binding maps and the time from ManualClock, and a test may change both between frames.
 * The order of adding matters: an earlier control sees a pointer first and may take it from the
 * later ones.
 */
#include "Input/TouchControls.h"

#include "Input/ButtonIdRegistry.h"
#include "Input/InputMapping.h"
#include "Input/InputRenderContext.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Areas, flags, points and texts kept by name; the handed-out functions read
// the maps when called, so a test can change them between frames.
class MapBindingFactory : public BindingFactory {
public:
    std::function<bool()> getBoolBinding(const std::string& name) override {
        // A flag without an entry counts as true, so controls are enabled unless a test says
        // otherwise. The function keeps its own copy of the name but points back to this factory,
        // which must outlive it.
        return [this, name] { return bools.contains(name) ? bools.at(name) : true; };
    }
    std::function<std::string()> getStringBinding(const std::string& name) override {
        return [this, name] { return texts.contains(name) ? texts.at(name) : std::string(); };
    }
    std::function<ScreenPoint()> getPointBinding(const std::string& name) override {
        return [this, name] { return points.contains(name) ? points.at(name) : ScreenPoint{}; };
    }
    std::function<RectangleArea()> getAreaBinding(const std::string& name) override {
        return [this, name] { return areas.contains(name) ? areas.at(name) : RectangleArea{}; };
    }

    std::map<std::string, bool> bools;
    std::map<std::string, std::string> texts;
    std::map<std::string, ScreenPoint> points;
    std::map<std::string, RectangleArea> areas;
};

// Writes down every drawing call.
class RecordingRenderContext : public InputRenderContext {
public:
    void setColor(const Color& color) override {
        log.push_back("color " + std::to_string(color.r) + "," + std::to_string(color.a));
    }
    void drawGlyph(const RectangleArea& area, int32_t u, int32_t v, int32_t w, int32_t h) override {
        // Only the left edge of the area is logged, cut to a whole number, which is enough to tell
        // where the glyph went.
        log.push_back("glyph " + std::to_string(static_cast<int>(area.x0)) + " " + std::to_string(u) + "," +
                      std::to_string(v) + "," + std::to_string(w) + "," + std::to_string(h));
    }
    RectangleArea measureText(const ScreenPoint& point, const std::string& text) override {
        log.push_back("measure " + text);
        // The box is 20 by 10 around the point whatever the text is: (500, 300) gives x from 490
        // to 510 and y from 295 to 305.
        return {point.x - 10.0f, point.x + 10.0f, point.y - 5.0f, point.y + 5.0f};
    }
    void drawText(const RectangleArea& area, const std::string& text) override {
        log.push_back("text " + text + " at " + std::to_string(static_cast<int>(area.x0)));
    }

    std::vector<std::string> log;
};

// Buttons "jump" 0, "turn" 1, "tap" 2, "hold" 3, "pass" 4, "interact" 5 on
// a 1000 by 500 screen; the jump cell is {100, 200, 100, 200} inside the
// turn area {0, 1000, 0, 400}.
class TouchControlsTest : public testing::Test {
protected:
    TouchControlsTest() {
        // The expected events name buttons by number, so this order must stay as it is: "jump" has
        // to become 0 and "interact" 5.
        for (const char* name : {"jump", "turn", "tap", "hold", "pass", "interact"}) {
            registry.registerButton(name);
        }
        bindings.areas["jump"] = {100.0f, 200.0f, 100.0f, 200.0f};
        bindings.areas["turn"] = {0.0f, 1000.0f, 0.0f, 400.0f};
        bindings.areas["all"] = {0.0f, 1000.0f, 0.0f, 500.0f};
        // The clock is static and keeps its value from one test to the next, so every test sets it
        // back before the controls read it.
        ManualClock::nowS = 100.0;
        set.setClock(&ManualClock::read);
        set.setScreenSize(1000, 500);
    }

    // With mask 3 the button stays down as long as a finger rests on it; mask 2 presses it for the
    // landing frame only.
    void addJump(int32_t phaseMask = 3, bool passThrough = false) {
        TouchGlyphButtonBinding glyph;
        glyph.buttonName = "jump";
        glyph.areaBinding = "jump";
        glyph.enabledBinding = "jump_on";
        glyph.pressedColor = Color(1.0f, 0.0f, 0.0f, 0.5f);
        glyph.normalColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
        glyph.u = 16;
        glyph.v = 32;
        glyph.width = 8;
        glyph.height = 9;
        glyph.phaseMask = phaseMask;
        glyph.passThrough = passThrough;
        set.addGlyphButton(glyph);
    }
    void addTurn(float sensitivity = 0.5f) {
        // The name "turn" is there twice because the area binding and the button share it.
        set.addTurnInteract({"turn", "tap", "hold", "turn", sensitivity});
    }

    // One frame with these pointers; the events it queued.
    std::vector<std::string> frame(std::vector<TouchPointer> pointers) {
        set.getPointers() = std::move(pointers);
        set.handlePointers();
        return takeEvents(queue);
    }
    // A false held marks a finger that lands in this frame, a true one a finger that was already
    // down. Lifting has no flag: the pointer is left out of the next frame. Each pointer starts as
    // kFree, not yet taken by a control.
    static TouchPointer at(float x, float y, bool held = true, int32_t id = 0) {
        return {id, held, x, y, TouchPointer::kFree};
    }

    InputEventQueue queue;
    MapBindingFactory bindings;
    ButtonIdRegistry registry;
    // The set is built from the three members above it, so it has to be declared after them; it is
    // then also destroyed before them.
    TouchControlSet set{queue, bindings, registry};
};

TEST_F(TouchControlsTest, GlyphButtonTakesItsPointersFromTheTurnAreaBehindIt) {
    addJump();
    addTurn();
    // The point lies in both the jump cell and the turn area. The glyph button was added first and
    // takes it, so there is no "down:1".
    EXPECT_THAT(frame({at(150.0f, 150.0f, false)}), ElementsAre("down:0"));
    // A second finger on the button sends nothing; lifting one sends nothing.
    EXPECT_THAT(frame({at(150.0f, 150.0f), at(110.0f, 190.0f, false, 1)}), IsEmpty());
    EXPECT_THAT(frame({at(110.0f, 190.0f, true, 1)}), IsEmpty());
    // The button goes up only when the last finger on it has gone, not when the first one lifts.
    EXPECT_THAT(frame({}), ElementsAre("up:0"));
    // Outside the cell the turn area gets it.
    EXPECT_THAT(frame({at(500.0f, 150.0f, false)}), ElementsAre("down:1"));
}

TEST_F(TouchControlsTest, PassThroughGlyphLeavesThePointerToLaterControls) {
    addJump(3, true);
    addTurn();
    // (200, 200) is the far corner of the cell and still counts as inside. Both controls press, in
    // the order they were added.
    EXPECT_THAT(frame({at(200.0f, 200.0f, false)}), ElementsAre("down:0", "down:1"));
}

TEST_F(TouchControlsTest, PhaseMaskTwoPressesForTheLandingFrameOnly) {
    addJump(2);
    EXPECT_THAT(frame({at(150.0f, 150.0f, false)}), ElementsAre("down:0"));
    // The finger still rests on the button, but it is no longer landing, so the button is
    // released.
    EXPECT_THAT(frame({at(150.0f, 150.0f)}), ElementsAre("up:0"));
    EXPECT_THAT(frame({at(150.0f, 150.0f)}), IsEmpty());
}

TEST_F(TouchControlsTest, DisabledGlyphKeepsItsStateTakesNothingAndDrawsNothing) {
    addJump();
    addTurn();
    EXPECT_THAT(frame({at(150.0f, 150.0f, false)}), ElementsAre("down:0"));
    bindings.bools["jump_on"] = false;
    // Not taken: the turn area behind sees it; the button stays down.
    EXPECT_THAT(frame({}), IsEmpty());
    // The same point that gave "down:0" now reaches the turn area, and still no "up:0" is sent for
    // the button held since before.
    EXPECT_THAT(frame({at(150.0f, 150.0f, false)}), ElementsAre("down:1"));
    RecordingRenderContext context;
    set.render(context);
    EXPECT_THAT(context.log, IsEmpty());

    bindings.bools["jump_on"] = true;
    set.render(context);
    // The pressed colour, red 1 with alpha 0.5, shows that the button kept its down state while it
    // was disabled.
    EXPECT_THAT(context.log, ElementsAre("color 1.000000,0.500000", "glyph 100 16,32,8,9"));
    // The turn control's pointer is gone in time for a tap.
    EXPECT_THAT(frame({}), ElementsAre("up:0", "down:2", "up:2"));
}

TEST_F(TouchControlsTest, ClearingReleasesHeldButtonsOnly) {
    addJump();
    set.addGuiPassthrough("all", "pass");
    addTurn();
    // The events of this frame are thrown away, so what is read after clear() comes from clear()
    // alone. Pointer 1 lies in both the passthrough and the turn area, yet neither of them sends a
    // release.
    frame({at(150.0f, 150.0f, false), at(500.0f, 100.0f, false, 1)});
    set.clear();
    EXPECT_THAT(takeEvents(queue), ElementsAre("up:0"));
    EXPECT_EQ(set.getControlCount(), 0u);
    EXPECT_EQ(set.getTurnInteract(), nullptr);
}

TEST_F(TouchControlsTest, PassthroughReportsFreePointersAndSkipsItsFirstButtonEvent) {
    addJump();
    set.addGuiPassthrough("all", "pass");
    // Already down when the control is made: location, no down event.
    EXPECT_THAT(frame({at(300.7f, 420.2f)}), ElementsAre("ptr:2:300,420"));
    // The press counted although its event was skipped, so the lift sends an up with no down
    // before it.
    EXPECT_THAT(frame({}), ElementsAre("up:4"));
    // The last free pointer wins; the one on the jump cell was taken.
    EXPECT_THAT(frame({at(10.0f, 20.0f, false), at(30.0f, 40.0f, false, 1), at(150.0f, 150.0f, false, 2)}),
                ElementsAre("down:0", "ptr:2:30,40", "down:4"));
    // The jump button is still down and takes the only pointer. No free one is left, so the
    // passthrough button goes up.
    EXPECT_THAT(frame({at(150.0f, 150.0f, true, 2)}), ElementsAre("up:4"));
}

TEST_F(TouchControlsTest, TextButtonMeasuresAroundItsPointWhenDrawn) {
    TouchTextButtonBinding text;
    text.buttonName = "interact";
    text.pointBinding = "centre";
    text.textBinding = "label";
    text.width = 4;
    text.height = 4;
    text.phaseMask = 3;
    set.addTextButton(text);
    // The point and the text are set after the button was added; this works because the bindings
    // are read when they are called.
    bindings.points["centre"] = {500.0f, 300.0f};
    bindings.texts["label"] = "Use";
    // Empty before the first drawing: nothing at the point.
    EXPECT_THAT(frame({at(500.0f, 300.0f, false)}), IsEmpty());

    RecordingRenderContext context;
    set.render(context);
    // The second drawing reuses the measured area: the log holds one "measure" but two sets of
    // drawing calls.
    set.render(context);
    EXPECT_THAT(context.log,
                ElementsAre("measure Use", "color 0.000000,0.000000", "glyph 490 0,0,4,4",
                            "color 1.000000,0.800000", "text Use at 490", "color 0.000000,0.000000",
                            "glyph 490 0,0,4,4", "color 1.000000,0.800000", "text Use at 490"));
    // The drawing gave the button the area from 490 to 510 by 295 to 305, so this point now hits
    // it.
    EXPECT_THAT(frame({at(505.0f, 302.0f, false)}), ElementsAre("down:5"));

    // A new text is measured again.
    bindings.texts["label"] = "Ride";
    context.log.clear();
    set.render(context);
    EXPECT_EQ(context.log.front(), "measure Ride");
}

TEST_F(TouchControlsTest, QuickTapSendsTurnThenTapThenTurnUp) {
    addTurn();
    EXPECT_THAT(frame({at(500.0f, 200.0f, false)}), ElementsAre("down:1"));
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Deciding);
    // 0.2 s is under the tap limit of 0.25 s.
    ManualClock::nowS += 0.2;
    EXPECT_THAT(frame({}), ElementsAre("down:2", "up:2"));
    // The release of the turn button comes one frame after the tap pair, so the control returns to
    // Idle only now.
    EXPECT_THAT(frame({}), ElementsAre("up:1"));
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Idle);

    // Lifted after 0.25 s or more: neither a tap nor a hold.
    frame({at(500.0f, 200.0f, false)});
    ManualClock::nowS += 0.3;
    EXPECT_THAT(frame({}), ElementsAre("up:1"));
}

TEST_F(TouchControlsTest, RestingHoldsAndMovingThenTurnsUntilLifted) {
    addTurn();
    frame({at(500.0f, 200.0f, false)});
    ManualClock::nowS += 0.3;
    EXPECT_THAT(frame({at(500.0f, 200.0f)}), IsEmpty());
    // The finger has now rested for 0.45 s. At 0.3 s it was too late for a tap but too early for a
    // hold.
    ManualClock::nowS += 0.15;
    EXPECT_THAT(frame({at(500.0f, 200.0f)}), ElementsAre("down:3"));
    // 20 pixels right and 10 down: 4 times that over the width 1000, y
    // negated; 89 scaled pixels of 1000 pass the threshold 0.05.
    EXPECT_THAT(frame({at(520.0f, 210.0f)}), ElementsAre("dir:1:0.08,-0.04"));
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Turning);
    // A direction is sent only when the finger has moved since the last frame.
    EXPECT_THAT(frame({at(520.0f, 210.0f)}), IsEmpty());
    // Once the hold button is down, turning does not release it; the lift releases both, the turn
    // button first.
    EXPECT_THAT(frame({}), ElementsAre("up:1", "up:3"));
}

// The y movement of 0 is negated like any other, which is why the expected direction ends in -0.
TEST_F(TouchControlsTest, MovingBeforeTheHoldTimeTurnsWithoutHolding) {
    // Sensitivity 1: the moved distance counts 1.1 times.
    addTurn(1.0f);
    frame({at(500.0f, 200.0f, false)});
    // 4 * 11.5 = 46 scaled pixels: 0.046 alone, 0.0506 with the factor.
    EXPECT_THAT(frame({at(511.5f, 200.0f)}), ElementsAre("dir:1:0.046,-0"));
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Turning);
    ManualClock::nowS += 1.0;
    // Once the control is turning, resting for longer than the hold time no longer presses the
    // hold button.
    EXPECT_THAT(frame({at(511.5f, 200.0f)}), IsEmpty());
    EXPECT_THAT(frame({}), ElementsAre("up:1"));
}

TEST_F(TouchControlsTest, AJumpTurnsTheViewButAddsNoDistance) {
    addTurn();
    frame({at(500.0f, 200.0f, false)});
    // 60 pixels: 240 scaled, more than 200.
    EXPECT_THAT(frame({at(560.0f, 200.0f)}), ElementsAre("dir:1:0.24,-0"));
    // Had the 240 scaled pixels counted as distance, 0.24 would have passed the threshold of 0.05
    // and the state would be Turning.
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Deciding);
    // Still a tap when lifted in time.
    ManualClock::nowS += 0.1;
    EXPECT_THAT(frame({}), ElementsAre("down:2", "up:2"));
}

TEST_F(TouchControlsTest, SlidingOutOfTheTurnAreaCountsAsLifting) {
    addTurn();
    frame({at(500.0f, 200.0f, false)});
    ManualClock::nowS += 0.5;
    EXPECT_THAT(frame({at(500.0f, 200.0f)}), ElementsAre("down:3"));
    // The area ends at y 400. At 450 the finger is outside, so both buttons go up and no direction
    // is sent for the 250 pixels it moved.
    EXPECT_THAT(frame({at(500.0f, 450.0f)}), ElementsAre("up:1", "up:3"));
    EXPECT_EQ(set.getTurnInteract()->getState(), TouchTurnInteractControl::Idle);
    // The finger still down outside the area starts nothing.
    EXPECT_THAT(frame({at(500.0f, 450.0f)}), IsEmpty());
}

} // namespace
