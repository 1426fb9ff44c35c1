#include "linux/PlatformInput_Linux.h"

#include "Input/GamePadInput.h"
#include "Input/KeyInput.h"
#include "Input/TouchInput.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class HeldAButton : public GamePadStateSource {
public:
    bool read(GamePadState& state) override {
        state = GamePadState{};
        state.buttons = 0x1000;
        return true;
    }
};

TEST(PlatformInput_LinuxTest, APumpDrainsEveryRecordOnceAndThenPollsThePad) {
    resetInputQueues();
    PlatformInput_Linux input(std::make_unique<HeldAButton>());
    input._pushInputEvent(PlatformInputRecord::key(65, true));
    input._pushInputEvent(PlatformInputRecord::textRecord("a"));
    input._pushInputEvent(PlatformInputRecord::touch(3, 4, 1, 1, 14));
    PlatformInputRecord unknown;
    unknown.kind = static_cast<PlatformInputRecord::Kind>(9);
    input._pushInputEvent(unknown);
    input._pushInputEvent(PlatformInputRecord::key(65, false));

    input._pumpInput();
    input._pumpInput();
    ASSERT_EQ(KeyInput.events.size(), 2u);
    EXPECT_EQ(KeyInput.events[1].state, 0);
    ASSERT_EQ(TextInput.events.size(), 1u);
    EXPECT_EQ(TouchInput.getSlot(11).x, 3);
    EXPECT_THAT(GamePadInput, ElementsAre(GamePadEvent::button(0, true)));
    EXPECT_FALSE(input._processInputEvent());
    resetInputQueues();
}

} // namespace
