/*
 * These tests push hand-made records into the input object, pump them, and look at what reaches
 * the global key, text, touch and pad queues. Those queues are shared between tests, so each test
 * resets them before and after use. A pad source that reports the same held button on every read
 * stands in for real hardware, and calls to endFrame play the part of an input tick.
 */
#include "linux/PlatformInput_Linux.h"

#include "Input/GamePadInput.h"
#include "Input/KeyInput.h"
#include "Input/TouchInput.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing::ElementsAre;

class HeldAButton : public GamePadStateSource {
public:
    bool read(GamePadState& state) override {
        state = GamePadState{};
        // The first test expects this bit to come out as a press of button 0.
        state.buttons = 0x1000;
        return true;
    }
};

TEST(PlatformInput_LinuxTest, APumpDrainsEveryRecordOnceAndThenPollsThePad) {
    resetInputQueues();
    PlatformInput_Linux input(std::make_unique<HeldAButton>());
    input._pushInputEvent(PlatformInputRecord::key(65, true));
    input._pushInputEvent(PlatformInputRecord::textRecord("a"));
    PlatformInputRecord unknown;
    // The key release and the touch queued behind this record must still arrive, so an unhandled
    // kind may not stop the drain.
    unknown.kind = static_cast<PlatformInputRecord::Kind>(9);
    input._pushInputEvent(unknown);
    input._pushInputEvent(PlatformInputRecord::key(65, false));
    input._pushInputEvent(PlatformInputRecord::touch(3, 4, 1, 1, 14));

    input._pumpInput();
    // A second pump shows that nothing is delivered twice: the key and text counts stay at 2 and
    // 1, and the button, still held, adds no second press.
    input._pumpInput();
    ASSERT_EQ(KeyInput.events.size(), 2u);
    EXPECT_EQ(KeyInput.events[1].state, 0);
    ASSERT_EQ(TextInput.events.size(), 1u);
    EXPECT_EQ(TouchInput.getSlot(11).x, 3);
    EXPECT_THAT(GamePadInput, ElementsAre(GamePadEvent::button(0, true)));
    EXPECT_FALSE(input._processInputEvent());
    resetInputQueues();
}

// The input handler reads the keyboard's queue before the pointer's, so a
// key or a text that follows a click waits until an input tick has taken the
// click; movement holds nothing back, and a key before a click goes at once.
TEST(PlatformInput_LinuxTest, AKeyAfterAClickWaitsForTheInputTickThatTakesTheClick) {
    struct Case {
        const char* name;
        std::vector<PlatformInputRecord> records;
        // How many key events must be in KeyInput before the tick. For "E, then a click" it is 1:
        // the press goes through, while the release behind the click waits.
        size_t keysAtOnce;
    };
    const std::vector<Case> cases = {
        {"a click, then E",
         {PlatformInputRecord::mouse(5, 5, false, 1, 1), PlatformInputRecord::mouse(5, 5, false, 1, 0),
          PlatformInputRecord::key(69, true), PlatformInputRecord::key(69, false)},
         0},
        {"a right button's release, then a text",
         {PlatformInputRecord::mouse(5, 5, false, 2, 0), PlatformInputRecord::textRecord("e"),
          PlatformInputRecord::key(69, true)},
         0},
        {"a touch, then E",
         {PlatformInputRecord::touch(3, 4, 1, 1, 0), PlatformInputRecord::key(69, true)},
         0},
        {"E, then a click",
         {PlatformInputRecord::key(69, true), PlatformInputRecord::mouse(5, 5, false, 1, 1),
          PlatformInputRecord::key(69, false)},
         1},
        {"moves and the wheel, then E",
         {PlatformInputRecord::mouse(3, -2, true, 0, 0), PlatformInputRecord::mouse(9, 9, false, 0, 0),
          PlatformInputRecord::mouse(9, 9, false, 3, 1), PlatformInputRecord::key(69, true),
          PlatformInputRecord::key(69, false)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetInputQueues();
        PlatformInput_Linux input(std::make_unique<HeldAButton>());
        size_t keys = 0;
        for (const PlatformInputRecord& record : c.records) {
            keys += record.kind == PlatformInputRecord::Kind::Key ? 1u : 0u;
            input._pushInputEvent(record);
        }
        input._pumpInput();
        // Pumping again without an endFrame must not let the waiting keys through.
        input._pumpInput();
        EXPECT_EQ(KeyInput.events.size(), c.keysAtOnce);
        // The input tick's end of frame.
        const size_t first = KeyInput.events.size();
        MouseInput.endFrame();
        TouchInput.endFrame();
        KeyInput.endFrame();
        TextInput.endFrame();
        input._pumpInput();
        // The keys delivered early were counted before endFrame, so the sum covers both rounds: 1
        // + 1 for "E, then a click", 0 + 2 for "a click, then E".
        EXPECT_EQ(first + KeyInput.events.size(), keys) << "every key comes at the next tick";
        EXPECT_FALSE(input._processInputEvent());
    }
    resetInputQueues();
}

} // namespace
