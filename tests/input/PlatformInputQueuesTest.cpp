/*
 * Checks the global pointer, key, text and touch queues from the side that fills them: what a feed
 * or append leaves behind, and what endFrame drops or keeps. The queues outlive a single test, so
 * the fixture resets them both before and after each one. Each test fills a frame, reads its
 * events and state, ends the frame and looks again.
 */
#include "Input/GamePadInput.h"
#include "Input/KeyInput.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class PlatformInputQueuesTest : public testing::Test {
protected:
    PlatformInputQueuesTest() { resetInputQueues(); }
    ~PlatformInputQueuesTest() override { resetInputQueues(); }
};

TEST_F(PlatformInputQueuesTest, PointerFeedMovesForEveryButtonButTheWheel) {
    PointerState::feed(MouseInput, PointerState::kButtonMove, 0, 10, 20, 0, 0);
    // The wheel delta travels in a uint8_t: -120 is stored as 136 and is -120 again only after the
    // cast to int8_t. The event is queued like the others, but its 99, 99 must not move the
    // pointer.
    PointerState::feed(MouseInput, PointerState::kButtonWheel, static_cast<uint8_t>(-120), 99, 99, 0, 0);
    EXPECT_EQ(MouseInput.x, 10);
    EXPECT_EQ(MouseInput.y, 20);
    EXPECT_EQ(static_cast<int8_t>(MouseInput.getButtonState(3)), -120);
    PointerState::feed(MouseInput, PointerState::kButtonPrimary, 1, 30, 40, 0, 0);
    EXPECT_EQ(MouseInput.getButtonState(1), 1);
    // Relative movement is fed at (0, 0).
    PointerState::feed(MouseInput, PointerState::kButtonMove, 0, 0, 0, 5, -5);
    EXPECT_EQ(MouseInput.x, 0);
    ASSERT_EQ(MouseInput.events.size(), 4u);
    EXPECT_EQ(MouseInput.events[3].dy, -5);

    MouseInput.endFrame();
    EXPECT_TRUE(MouseInput.events.empty());
    // The wheel delta belongs to one frame and goes back to 0, while button 1 stays down because
    // no release was fed.
    EXPECT_EQ(MouseInput.getButtonState(3), 0);
    EXPECT_EQ(MouseInput.getButtonState(1), 1);
}

TEST_F(PlatformInputQueuesTest, ReadIndicesWalkTheFrameAndStartOverAfterItsEnd) {
    KeyInput.append(1, 65);
    TextInput.queueText("a", 0);
    KeyInput.append(0, 65);
    ASSERT_NE(KeyInput.readNext(), nullptr);
    // An event appended in the middle of reading still belongs to this frame, since readNext goes
    // on from its index. The index then rests at 2, the last of three events.
    KeyInput.append(1, 66);
    EXPECT_EQ(KeyInput.readNext()->state, 0);
    EXPECT_EQ(KeyInput.readNext()->keyCode, 66);
    EXPECT_EQ(KeyInput.readNext(), nullptr);
    EXPECT_EQ(KeyInput.readIndex, 2);
    EXPECT_EQ(TextInput.readNext()->text, "a");

    KeyInput.endFrame();
    TextInput.endFrame();
    KeyInput.append(1, 67);
    EXPECT_EQ(KeyInput.readNext()->keyCode, 67);
    EXPECT_EQ(TextInput.readNext(), nullptr);
    EXPECT_EQ(TextInput.readIndex, -1);
}

TEST_F(PlatformInputQueuesTest, TouchSlotsFoldIntoTheLastAndAQuickTapIsActiveForItsFrame) {
    TouchInput.feed(1, 1, 5, 6, 0);
    // Slot 11 is the last one, so pointers 12 and 200 both land there: two presses and one release
    // make its three events.
    TouchInput.feed(1, 1, 50, 60, 12);
    TouchInput.feed(1, 1, 70, 80, 200);
    TouchInput.feed(1, 0, 70, 80, 200);
    TouchInput.feed(0, 0, 7, 8, 3); // a move alone marks nothing
    TouchInput.collectActive();
    EXPECT_THAT(TouchInput.getActiveSlots(), ElementsAre(0, 11));
    EXPECT_EQ(TouchInput.getSlot(11).events.size(), 3u);
    EXPECT_TRUE(TouchInput.isPressedThisFrame(11));
    EXPECT_TRUE(TouchInput.isReleasedThisFrame(11));
    EXPECT_FALSE(TouchInput.isPressedThisFrame(3));
    EXPECT_EQ(TouchInput.getSlot(3).x, 7);

    TouchInput.endFrame();
    TouchInput.collectActive();
    // Slot 0 was never released, so it stays active without a new event.
    EXPECT_THAT(TouchInput.getActiveSlots(), ElementsAre(0));
    EXPECT_FALSE(TouchInput.isPressedThisFrame(0));
    EXPECT_TRUE(TouchInput.getSlot(0).events.empty());
    EXPECT_EQ(TouchInput.getSlot(0).x, 5);
}

} // namespace
