#include "linux/GamePadPoller.h"

#include "Input/GamePadInput.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A game pad whose state the test sets; `connected` false reads nothing.
class FakeGamePadSource : public GamePadStateSource {
public:
    bool read(GamePadState& out) override {
        if (connected) {
            out = state;
        }
        return connected;
    }

    GamePadState state;
    bool connected = true;
};

class GamePadPollerTest : public testing::Test {
protected:
    GamePadPollerTest() {
        auto owned = std::make_unique<FakeGamePadSource>();
        pad = owned.get();
        poller = std::make_unique<GamePadPoller>(std::move(owned));
        resetInputQueues();
    }
    ~GamePadPollerTest() override { resetInputQueues(); }

    std::vector<GamePadEvent> poll() {
        GamePadInput.clear();
        poller->poll();
        return {GamePadInput.begin(), GamePadInput.end()};
    }

    FakeGamePadSource* pad = nullptr;
    std::unique_ptr<GamePadPoller> poller;
};

TEST_F(GamePadPollerTest, EachButtonBitHasItsNumberAndOnlyChangesAreQueued) {
    const uint16_t bits[] = {0x1000, 0x2000, 0x4000, 0x8000, 0x0001, 0x0002, 0x0004,
                             0x0008, 0x0040, 0x0080, 0x0100, 0x0200, 0x0010, 0x0020};
    for (int32_t number = 0; number < 14; ++number) {
        SCOPED_TRACE(number);
        pad->state.buttons = bits[number];
        EXPECT_THAT(poll(), ElementsAre(GamePadEvent::button(number, true)));
        EXPECT_THAT(poll(), IsEmpty());
        pad->state.buttons = 0;
        EXPECT_THAT(poll(), ElementsAre(GamePadEvent::button(number, false)));
    }
    // Bits that name no button are ignored.
    pad->state.buttons = 0x0400 | 0x0800;
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(GamePadPollerTest, AxesLoseTheirDeadZoneAndReachOneAtFullDeflection) {
    struct Case {
        int16_t axis;
        float deadZone;
        float expected;
    };
    const float left = 7849.0f / 32767.0f;
    const float right = 8689.0f / 32767.0f;
    const Case cases[] = {
        {0, left, 0.0f},      {7848, left, 0.0f},    {7849, left, 0.0f},    {-7849, left, 0.0f},
        {32767, left, 1.0f},  {-32768, left, -1.0f}, {-32767, left, -1.0f}, {8689, right, 0.0f},
        {32767, right, 1.0f}, {20308, left, 0.5f},   {-20308, left, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        EXPECT_NEAR(GamePadPoller::applyDeadZone(c.axis, c.deadZone), c.expected, 1e-4f);
    }
    EXPECT_EQ(GamePadPoller::applyDeadZone(32767, left), 1.0f);
    EXPECT_EQ(GamePadPoller::applyDeadZone(-32768, right), -1.0f);
}

TEST_F(GamePadPollerTest, SticksAreReportedEveryFrameAndTheirReturnOnce) {
    pad->state.thumbLX = 32767;
    pad->state.thumbLY = 8000; // inside the right stick's dead zone, outside the left's
    pad->state.thumbRY = 8000;
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<GamePadEvent> events = poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].index, 0);
        EXPECT_EQ(events[0].state, GamePadEvent::kStickMoved);
        EXPECT_EQ(events[0].x, 1.0f);
        EXPECT_GT(events[0].y, 0.0f);
    }
    pad->state = GamePadState{};
    EXPECT_THAT(poll(), ElementsAre(GamePadEvent::stick(0, GamePadEvent::kStickReleased, 0.0f, 0.0f)));
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(GamePadPollerTest, TriggersAreReportedWhilePulledAndOnceWhenLetGo) {
    pad->state.rightTrigger = 255;
    EXPECT_THAT(poll(), ElementsAre(GamePadEvent::trigger(1, 1.0f)));
    EXPECT_THAT(poll(), ElementsAre(GamePadEvent::trigger(1, 1.0f)));
    pad->state.rightTrigger = 0;
    EXPECT_THAT(poll(), ElementsAre(GamePadEvent::trigger(1, 0.0f)));
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(GamePadPollerTest, OnePollQueuesButtonsThenTriggersThenSticks) {
    pad->state = {0x0020 | 0x1000, 51, 102, 0, 0, -32768, 0};
    const std::vector<GamePadEvent> events = poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], GamePadEvent::button(0, true));
    EXPECT_EQ(events[1], GamePadEvent::button(13, true));
    EXPECT_EQ(events[2], GamePadEvent::trigger(0, 0.2f));
    EXPECT_EQ(events[3], GamePadEvent::trigger(1, 0.4f));
    EXPECT_EQ(events[4], GamePadEvent::stick(1, GamePadEvent::kStickMoved, -1.0f, 0.0f));
}

TEST_F(GamePadPollerTest, WithoutAPadNothingIsQueuedAndTheLastStatesStay) {
    pad->state.buttons = 0x1000;
    poll();
    // Unplugged while A is held: no release until the pad is read again.
    pad->connected = false;
    pad->state = GamePadState{};
    EXPECT_THAT(poll(), IsEmpty());
    pad->connected = true;
    EXPECT_THAT(poll(), ElementsAre(GamePadEvent::button(0, false)));

    GamePadPoller none(nullptr);
    GamePadInput.clear();
    none.poll();
    EXPECT_TRUE(GamePadInput.empty());
}

} // namespace
