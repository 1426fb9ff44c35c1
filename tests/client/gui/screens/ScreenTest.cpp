/*
 * Tests how the base screen turns keys, pointer and stick input into focus moves, clicks and text,
 * using a small screen and element that write down what reaches them. Keys are passed straight to
 * the screen, while pointer and stick input is first stored in the static ScreenInputState and
 * acted on at the next updateInput(). Time comes from a clock that the tests set, so delays are
 * exact. Because the stored input is shared by all screens, its timestamps are set back before
 * each test.
 */
#include "client/gui/screens/Screen.h"

#include "client/gui/components/Button.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An element that may claim the focus and writes down what reached it.
class NotingElement : public GuiElement {
public:
    NotingElement() : GuiElement(true, 0, 0, 10, 10) {}

    bool hasFocus() const override { return focused; }
    // Called wherever the press falls: the tests press at (20, 16), outside this element's 10 by
    // 10 area, and it is still told.
    void pointerPressed(KubrinClient&, int32_t, int32_t) override { log.push_back("press"); }
    void focusedPointerPressed(KubrinClient&, int32_t, int32_t) override { log.push_back("focused press"); }
    void handleTextChar(KubrinClient&, const std::string& text, bool) override {
        log.push_back("text " + text);
    }
    // Counts calls, which shows that the hook runs on a change of the flag and not on every focus
    // move.
    void onHighlightChanged() override { ++highlightChanges; }

    bool focused = false;
    int highlightChanges = 0;
    std::vector<std::string> log;
};

// A classic screen of `buttonCount` tab buttons (100 by 20, stacked 30
// apart from y 10) and `elementCount` tab elements.
class FocusScreen : public Screen {
public:
    using Screen::init;

    // The screen's lists hold bare pointers; the owning vectors below keep the objects. Growing a
    // vector of unique_ptr does not move what they point to, so the pointers stay good.
    FocusScreen(int buttonCount, int elementCount) {
        for (int i = 0; i < buttonCount; ++i) {
            ownedButtons.push_back(std::make_unique<Button>(i, "b" + std::to_string(i)));
            Button& button = *ownedButtons.back();
            button.x = 10;
            // Button 0 covers y 10 to 30 and button 1 y 40 to 60, so the tests' y of 16 and 46
            // each hit one of them.
            button.y = 10 + 30 * i;
            button.width = 100;
            button.height = 20;
            buttons.push_back(&button);
            tabButtons.push_back(&button);
        }
        for (int i = 0; i < elementCount; ++i) {
            ownedElements.push_back(std::make_unique<NotingElement>());
            tabElements.push_back(ownedElements.back().get());
            guiElements.push_back(ownedElements.back().get());
        }
    }

    void buttonClicked(Button* button) override { clicked.push_back(button->id); }
    // True means that the element has used the key, and the focused button is then not clicked.
    bool focusedElementActivated(GuiElement*) override { return elementTakesOk; }
    void directionChanged(int32_t stick, int32_t direction, int32_t ms) override {
        events.push_back("changed " + std::to_string(stick) + " " + std::to_string(direction) + " " +
                         std::to_string(ms));
        // Passed on after it is noted, because the base class makes the focus move from it.
        Screen::directionChanged(stick, direction, ms);
    }
    // Noted and not passed on, so a repeat moves no index here and the counts in the stick test
    // stay simple.
    void directionRepeated(int32_t stick, int32_t direction, int32_t ms) override {
        events.push_back("repeated " + std::to_string(stick) + " " + std::to_string(direction) + " " +
                         std::to_string(ms));
    }

    std::vector<std::unique_ptr<Button>> ownedButtons;
    std::vector<std::unique_ptr<NotingElement>> ownedElements;
    std::vector<int32_t> clicked;
    std::vector<std::string> events;
    bool elementTakesOk = false;
};

class ScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // Static, so a value left by another test would change the elapsed times. From zero, a
        // first change at 1000 seconds reports 1000000 ms.
        ScreenInputState::lastDirectionChangeMs = 0;
        ScreenInputState::lastDirectionRepeatMs = 0;
        makeClient(400, 300);
    }

    std::shared_ptr<FocusScreen> show(int buttonCount, int elementCount,
                                      InputMode mode = InputMode::GamePad) {
        // Set before the screen is made current, because the first highlight is given at init and
        // depends on the mode.
        setMode(mode);
        auto made = std::make_shared<FocusScreen>(buttonCount, elementCount);
        client->setScreen(made);
        return made;
    }

    void press(FocusScreen& target, const std::string& name) {
        target.handleButtonPress(*client, buttonId(name));
    }

    // One input update at that clock time.
    void pollAt(FocusScreen& target, double seconds) {
        // The fake clock is in seconds, while the events report milliseconds.
        now() = seconds;
        target.updateInput();
    }
};

TEST_F(ScreenTest, MenuKeysMoveBothIndicesTogetherEachWrappingInItsList) {
    struct Case {
        const char* what;
        int buttons, elements;
        std::vector<std::string> keys;
        int buttonIndex, elementIndex;
    };
    const Case cases[] = {
        {"one button, down", 1, 0, {"button.menu_down"}, 0, 0},
        {"one button, up: the empty list's index goes to -1", 1, 0, {"button.menu_up"}, 0, -1},
        {"element index wraps at 1", 2, 1, {"button.menu_down"}, 1, 0},
        {"back to the start", 2, 1, {"button.menu_right", "button.menu_right"}, 0, 0},
        {"up from 0 wraps to the end", 3, 2, {"button.menu_left"}, 2, 1},
        {"other keys move nothing", 3, 2, {"button.menu_ok", "button.pause"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<FocusScreen> target = show(c.buttons, c.elements);
        // Each key adds or takes one from both indices. Below 0 an index goes to its list's size
        // minus one: 3 buttons and 2 elements give 2 and 1, and an empty list gives -1. Going down
        // past the end returns to 0.
        for (const std::string& key : c.keys) {
            press(*target, key);
        }
        EXPECT_EQ(target->tabButtonIndex, c.buttonIndex);
        EXPECT_EQ(target->tabElementIndex, c.elementIndex);
        for (size_t i = 0; i < target->tabButtons.size(); ++i) {
            // Exactly one button is marked after any of these moves.
            EXPECT_EQ(target->tabButtons[i]->highlighted, static_cast<int>(i) == c.buttonIndex) << i;
        }
    }
}

TEST_F(ScreenTest, HighlightsFollowTheFocusOutsideTouchModeOnly) {
    std::shared_ptr<FocusScreen> target = show(2, 1);
    NotingElement& element = *target->ownedElements[0];
    EXPECT_TRUE(target->tabButtons[0]->highlighted); // marked at init
    EXPECT_TRUE(element.highlighted);
    EXPECT_EQ(element.highlightChanges, 1);
    press(*target, "button.menu_down");
    EXPECT_FALSE(target->tabButtons[0]->highlighted);
    EXPECT_TRUE(target->tabButtons[1]->highlighted);
    // With a single element the index wraps from 0 to 0, so the element stays marked and is not
    // told again.
    EXPECT_EQ(element.highlightChanges, 1); // its flag did not change

    std::shared_ptr<FocusScreen> touch = show(2, 0, InputMode::Touch);
    press(*touch, "button.menu_down");
    // In touch mode the index still moves; it is just not drawn.
    EXPECT_EQ(touch->tabButtonIndex, 1);
    EXPECT_FALSE(touch->tabButtons[0]->highlighted);
    EXPECT_FALSE(touch->tabButtons[1]->highlighted);
}

TEST_F(ScreenTest, MenuOkActivatesTheFocusedElementOrClicksTheFocusedActiveButton) {
    // The element is asked first and the button is the fallback. The click sound comes with
    // either, and not when an inactive button leaves nothing to do.
    struct Case {
        const char* what;
        int elements;
        bool elementTakesOk, buttonActive;
        std::vector<int32_t> clicked;
        size_t sounds;
    };
    const Case cases[] = {
        {"button", 0, false, true, {0}, 1},
        {"inactive button", 0, false, false, {}, 0},
        {"element takes it", 1, true, true, {}, 1},
        {"element declines: the button", 1, false, true, {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One client serves all rows, so its record of sounds is emptied for each.
        client->sounds.clear();
        std::shared_ptr<FocusScreen> target = show(1, c.elements);
        target->elementTakesOk = c.elementTakesOk;
        target->tabButtons[0]->active = c.buttonActive;
        press(*target, "button.menu_ok");
        EXPECT_EQ(target->clicked, c.clicked);
        EXPECT_EQ(client->sounds.size(), c.sounds);
        if (c.sounds > 0) {
            EXPECT_EQ(client->sounds[0], "random.click 1.000000 1.000000");
        }
    }
}

TEST_F(ScreenTest, MenuCancelQueuesOneBackRequest) {
    std::shared_ptr<FocusScreen> target = show(0, 0);
    press(*target, "button.menu_cancel");
    // The request is queued on the client and not carried out by the screen.
    EXPECT_EQ(client->getQueuedBackPresses(), 1u);
}

TEST_F(ScreenTest, APressOnAButtonClicksOnlyWhenReleasedOverIt) {
    std::shared_ptr<FocusScreen> target = show(2, 0, InputMode::MouseAndKeyboard);
    // GUI scale 1: a pixel row is one GUI row below its unit.
    setPointer(20.0f, 16.0f, true);
    pollAt(*target, 1000.0);
    // A press marks the button and remembers it; nothing is clicked until the release.
    EXPECT_EQ(target->pressedButton, target->tabButtons[0]);
    EXPECT_TRUE(target->tabButtons[0]->pressed);
    setPointer(20.0f, 16.0f, false);
    pollAt(*target, 1000.1);
    EXPECT_EQ(target->clicked, std::vector<int32_t>{0});
    EXPECT_EQ(client->sounds, std::vector<std::string>{"random.click 1.000000 1.000000"});
    EXPECT_FALSE(target->tabButtons[0]->pressed);

    setPointer(20.0f, 16.0f, true);
    pollAt(*target, 1000.2);
    setPointer(20.0f, 46.0f, false); // over the other button
    pollAt(*target, 1000.3);
    // The button pressed and the button released over must be the same, so neither of the two is
    // clicked.
    EXPECT_EQ(target->clicked, std::vector<int32_t>{0});
    EXPECT_EQ(client->sounds.size(), 1u);
    EXPECT_EQ(target->pressedButton, nullptr);
    EXPECT_FALSE(target->tabButtons[0]->pressed); // not left drawn as pressed
}

// A click is taken where it was made: the pointer may have gone on before
// the screen's next poll.
TEST_F(ScreenTest, AClickIsTakenWhereItWasMadeWhereverThePointerWentBeforeThePoll) {
    std::shared_ptr<FocusScreen> target = show(2, 0, InputMode::MouseAndKeyboard);
    // Press, release and move all happen before one poll. Judged by the last position, (200, 200),
    // the click would be lost.
    setPointer(20.0f, 16.0f, true);
    setPointer(20.0f, 16.0f, false);
    setPointer(200.0f, 200.0f, false); // off every button
    pollAt(*target, 1000.0);
    EXPECT_EQ(target->clicked, std::vector<int32_t>{0});

    // Pressed on one button, released over the other: no click, whatever
    // the poll sees.
    setPointer(20.0f, 16.0f, true);
    setPointer(20.0f, 46.0f, false);
    setPointer(20.0f, 16.0f, false);
    // The last position is over the pressed button again, but the release at y 46 decides, so the
    // list of clicks does not grow.
    pollAt(*target, 1000.1);
    EXPECT_EQ(target->clicked, std::vector<int32_t>{0});

    // Held over a poll, then released over the button and moved away.
    setPointer(20.0f, 46.0f, true);
    // This poll sees button 1 held. The release then falls between two polls and must be matched
    // with the button remembered here.
    pollAt(*target, 1000.2);
    setPointer(20.0f, 46.0f, false);
    setPointer(300.0f, 10.0f, false);
    pollAt(*target, 1000.3);
    EXPECT_EQ(target->clicked, (std::vector<int32_t>{0, 1}));
}

TEST_F(ScreenTest, WhileAnElementHasFocusOnlyItGetsPressesAndText) {
    std::shared_ptr<FocusScreen> target = show(1, 2, InputMode::MouseAndKeyboard);
    NotingElement& focused = *target->ownedElements[0];
    NotingElement& other = *target->ownedElements[1];
    focused.focused = true;
    setPointer(20.0f, 16.0f, true);
    pollAt(*target, 1000.0);
    target->handleTextChar("a", false);
    EXPECT_EQ(focused.log, (std::vector<std::string>{"focused press", "text a"}));
    EXPECT_TRUE(other.log.empty());
    // The button under the pointer is not even marked as pressed while the element holds the
    // focus.
    EXPECT_EQ(target->pressedButton, nullptr);
    EXPECT_FALSE(target->tabButtons[0]->pressed);

    focused.focused = false;
    setPointer(20.0f, 16.0f, false);
    // The release is polled by itself, so that the next press counts as a new one.
    pollAt(*target, 1000.1);
    setPointer(20.0f, 16.0f, true);
    pollAt(*target, 1000.2);
    // One entry, the second press: the first one never reached this element. Without a focused
    // element the button under the pointer is taken as well.
    EXPECT_EQ(other.log, std::vector<std::string>{"press"});
    EXPECT_EQ(target->pressedButton, target->tabButtons[0]);
}

TEST_F(ScreenTest, StickDirectionsTakeTheDominantAxisPastAThreshold) {
    struct Case {
        float x, y;
        // 1 and 2 are up and down, 3 and 4 left and right, 0 is none. At 0.3 there is a direction,
        // but the stick is active just above it: -0.3 gives 3 and inactive, -0.31 gives 3 and
        // active.
        int32_t direction;
        bool active;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 4, true}, // a tie counts for x
        {0.29f, -0.29f, 0, false}, {0.5f, -0.5f, 4, true}, {0.2f, 0.2f, 0, false}, {-0.3f, 0.1f, 3, false},
        {-0.31f, 0.1f, 3, true},   {0.0f, 0.3f, 1, false}, // 0.3 is a direction, not active
        {0.1f, -0.9f, 2, true},    {0.0f, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        setSticks(0.0f, 0.0f, c.x, c.y);
        EXPECT_EQ(ScreenInputState::getStickDirection(2), c.direction);
        EXPECT_EQ(ScreenInputState::isStickActive(2), c.active);
        EXPECT_EQ(ScreenInputState::getStickDirection(1), 0);
        // 0 and 3 are not sticks; they read as no direction and inactive, even with stick 2
        // pushed.
        EXPECT_EQ(ScreenInputState::getStickDirection(3), 0);
        EXPECT_FALSE(ScreenInputState::isStickActive(0));
    }
}

TEST_F(ScreenTest, AHeldStickRepeatsAfter250MsThenAtMostEvery66Ms) {
    std::shared_ptr<FocusScreen> target = show(3, 0);
    // The index here counts from 0, while the events name the same stick 1.
    target->handleDirection(0, 0.0f, 0.9f);
    pollAt(*target, 1000.000);
    pollAt(*target, 1000.100);
    // 250 ms after the change is the first repeat. The next needs another 66 ms, so the polls at
    // 50 and 65 ms pass in silence.
    pollAt(*target, 1000.250);
    pollAt(*target, 1000.300); // 50 ms after the repeat
    pollAt(*target, 1000.315); // 65 ms
    pollAt(*target, 1000.316); // 66 ms
    EXPECT_EQ(target->events,
              (std::vector<std::string>{"changed 1 1 1000000", "repeated 1 1 250", "repeated 1 1 316"}));
    // One step up from 0 wraps to the last of three buttons.
    EXPECT_EQ(target->tabButtonIndex, 2); // up once from 0

    target->events.clear();
    target->handleDirection(0, 0.0f, 0.7f); // the same direction, not far enough to repeat
    pollAt(*target, 1001.000);
    pollAt(*target, 1002.000);
    EXPECT_TRUE(target->events.empty());

    target->handleDirection(0, 0.0f, -0.9f);
    target->handleDirection(1, 0.9f, 0.0f); // stick 2 changes too, and moves nothing
    pollAt(*target, 1003.000);
    // The time of the last change is shared by the sticks: stick 1 changes 3000 ms after the first
    // change and stores the new time, so stick 2 in the same poll sees 0.
    EXPECT_EQ(target->events, (std::vector<std::string>{"changed 1 2 3000", "changed 2 4 0"}));
    // Down from 2 wraps to 0, and the change of stick 2 adds no step.
    EXPECT_EQ(target->tabButtonIndex, 0);
}

TEST_F(ScreenTest, TheWheelGoesToHandleScrollAndBackToTheFirstElementThatUsesIt) {
    class WheelScreen : public FocusScreen {
    public:
        WheelScreen() : FocusScreen(0, 0) {}
        bool handleScroll(float delta) override {
            scrolled = delta;
            return true;
        }
        float scrolled = 0.0f;
    };
    auto target = std::make_shared<WheelScreen>();
    client->setScreen(target);
    // Index 2 is the wheel. Its movement goes to handleScroll() at once, without waiting for a
    // poll.
    target->handleDirection(2, 0.0f, -1.5f);
    EXPECT_EQ(target->scrolled, -1.5f);
    // The wheel's value is not stored as a stick position, so it cannot move the focus at the next
    // poll.
    EXPECT_EQ(ScreenInputState::stick1Y, 0.0f);
    // The screen has no elements, so nothing uses the back request and false tells the caller so.
    EXPECT_FALSE(target->handleBack(false));
}

} // namespace
