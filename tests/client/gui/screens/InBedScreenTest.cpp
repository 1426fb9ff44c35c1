/*
 * Checks where the in-bed screen places its button, and that the button and the release of the
 * back key both wake the player, whose wake-up calls are recorded.
 */
#include "client/gui/screens/InBedScreen.h"

#include "client/gui/components/TButton.h"
#include "client/player/LocalPlayer.h"

#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SleepingPlayer : public LocalPlayer {
public:
    using LocalPlayer::LocalPlayer;
    // Only records the two flags, as "1 1" when both are true. The base is not called, so no bed
    // is needed.
    void stopSleeping(bool forceful, bool updateLevel) override {
        calls.push_back(std::to_string(forceful) + " " + std::to_string(updateLevel));
    }
    std::vector<std::string> calls;
};

class InBedScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
        client->setLocalPlayer(&player);
    }
    void TearDown() override {
        // The client must forget the player before this fixture's member is destroyed.
        client->setLocalPlayer(nullptr);
        WidgetTestEnvironment::TearDown();
    }

    TestLevel level;
    SleepingPlayer player{level, NullPacketSender::shared()};
};

TEST_F(InBedScreenTest, TheButtonAndABackReleaseLeaveTheBed) {
    auto target = std::make_shared<InBedScreen>();
    client->setScreen(target);
    const Touch::TButton& button = *target->stopSleepingButton;
    EXPECT_EQ(button.height, 45);
    // 67 units above the bottom edge, centred on 400 / 2.
    EXPECT_EQ(button.y, 300 - 67);
    EXPECT_EQ(button.x, 200 - button.width / 2);
    EXPECT_TRUE(target->handleBack(true));
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(target->handleBack(false));
    target->buttonClicked(target->stopSleepingButton.get());
    EXPECT_EQ(player.calls, (std::vector<std::string>{"1 1", "1 1"}));
    client->setLocalPlayer(nullptr);
    // Back is still handled when there is no player to wake.
    EXPECT_TRUE(target->handleBack(false));
}

} // namespace
