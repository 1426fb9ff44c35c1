/*
 * Tests when the death screen lets the player respawn or quit. Ticks drive it: they count off a
 * delay before the buttons react, and they look at whether the player is ready or has a new
 * dimension prepared. Clicks are sent straight to the screen, and their effect is read from a
 * player that counts respawns and from the client's record of games left. Further tests cover
 * moving the focus with a game pad and the drawn picture.
 */
#include "client/gui/screens/DeathScreen.h"

#include "client/gui/components/TButton.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/player/LocalPlayer.h"

#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the calls in place of a real respawn, so the tests see that the screen asked for one
// without a world having to answer.
class RespawningPlayer : public LocalPlayer {
public:
    using LocalPlayer::LocalPlayer;
    void respawn() override { ++respawns; }
    int respawns = 0;
};

class DeathScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
        // Equal dimension ids mean that no change is prepared. Were they different from the start,
        // respawning would be allowed without the player being ready.
        player.preparedDimensionId = player.getDimensionId();
        client->setLocalPlayer(&player);
    }
    void TearDown() override {
        // The client holds a plain pointer to a member of this fixture, so it is taken back before
        // the base class tears down.
        client->setLocalPlayer(nullptr);
        WidgetTestEnvironment::TearDown();
    }

    std::shared_ptr<DeathScreen> show() {
        auto made = std::make_shared<DeathScreen>();
        client->setScreen(made);
        return made;
    }
    static void ticks(DeathScreen& target, int count) {
        for (int i = 0; i < count; ++i) {
            target.tick();
        }
    }

    // Declared before the player, which is built with a reference to it; members are made in this
    // order and destroyed in the reverse one.
    TestLevel level;
    RespawningPlayer player{level, NullPacketSender::shared()};
};

TEST_F(DeathScreenTest, ButtonsReactOnlyAfterTheDelayTwiceAsLongWithAGamePad) {
    for (InputMode mode : {InputMode::MouseAndKeyboard, InputMode::GamePad}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The record is emptied for each input mode, so the single entry expected below comes from
        // this pass.
        client->left.clear();
        setMode(mode);
        std::shared_ptr<DeathScreen> target = show();
        const int delay = mode == InputMode::GamePad ? 60 : 30;
        // Stops one tick short of the delay, at 29 or 59, where a click must do nothing. One more
        // tick makes the same click count.
        ticks(*target, delay - 1);
        target->buttonClicked(target->quitButton.get());
        EXPECT_TRUE(client->left.empty());
        ticks(*target, 1);
        target->buttonClicked(target->quitButton.get());
        EXPECT_EQ(client->left, std::vector<bool>{true});
        EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);
    }
}

TEST_F(DeathScreenTest, RespawnWaitsUntilThePlayerIsReady) {
    std::shared_ptr<DeathScreen> target = show();
    EXPECT_EQ(target->respawnAllowed, 0);
    // Forty ticks are past the delay of 30, so what still holds the button back is the player not
    // being ready.
    ticks(*target, 40);
    EXPECT_FALSE(target->respawnButton->active);
    target->buttonClicked(target->respawnButton.get());
    EXPECT_EQ(player.respawns, 0);
    EXPECT_TRUE(client->left.empty());
    EXPECT_EQ(client->getScreen(), target.get());

    player.respawnReady = true;
    // The screen notices the change in its tick and not at the click.
    ticks(*target, 1);
    EXPECT_TRUE(target->respawnButton->active);
    EXPECT_EQ(target->respawnAllowed, 1);
    target->buttonClicked(target->respawnButton.get());
    EXPECT_EQ(player.respawns, 1);
    EXPECT_EQ(client->getScreen(), nullptr);
}

TEST_F(DeathScreenTest, AChangedDimensionAllowsRespawnAndNoPlayerMeansQuit) {
    std::shared_ptr<DeathScreen> target = show();
    // A prepared dimension other than the current one allows respawning even though the player
    // never reports being ready.
    player.preparedDimensionId = player.getDimensionId() + 1;
    ticks(*target, 30);
    EXPECT_EQ(target->respawnAllowed, 1);
    client->setLocalPlayer(nullptr);
    // Respawning was allowed a moment ago, but there is no player left to respawn, so the click
    // leaves the game instead.
    target->buttonClicked(target->respawnButton.get());
    EXPECT_EQ(player.respawns, 0);
    EXPECT_EQ(client->left, std::vector<bool>{true});
}

TEST_F(DeathScreenTest, LeftAndRightMoveTheFocusOnce) {
    setMode(InputMode::GamePad);
    std::shared_ptr<DeathScreen> target = show();
    EXPECT_TRUE(target->respawnButton->highlighted);
    target->handleButtonPress(*client, buttonId("button.menu_right"));
    EXPECT_EQ(target->tabButtonIndex, 1);
    EXPECT_TRUE(target->quitButton->highlighted);
    target->handleButtonPress(*client, buttonId("button.menu_left"));
    EXPECT_EQ(target->tabButtonIndex, 0);
    // Direction 4 moves the focus to the right and 3 to the left. The first argument is the stick,
    // and both sticks work.
    target->directionChanged(2, 4, 0); // any stick
    EXPECT_EQ(target->tabButtonIndex, 1);
    target->directionChanged(1, 2, 0); // down moves nothing here
    EXPECT_EQ(target->tabButtonIndex, 1);
    target->directionChanged(1, 3, 0);
    EXPECT_EQ(target->tabButtonIndex, 0);
}

TEST_F(DeathScreenTest, TheButtonsShowAfterTheDelayUnderTheMessage) {
    std::shared_ptr<DeathScreen> target = show();
    EXPECT_EQ(target->respawnButton->width, 100);
    // Two buttons of 100 with 20 between them take up 220, so on a width of 400 they start at (400
    // - 220) / 2 = 90 and 90 + 120 = 210.
    EXPECT_EQ(target->respawnButton->x, 90);
    EXPECT_EQ(target->quitButton->x, 210);
    EXPECT_EQ(target->quitButton->y, 150);
    useFrame(400, 300);
    target->render(0, 0, 0.0f);
    // The point lies inside the quit button, which covers x from 210 to 310 and begins at y 150.
    // It must change once the delay is over and the button is drawn.
    const std::array<uint8_t, 4> before = at(frame(), 260, 152);
    ticks(*target, 30);
    useFrame(400, 300);
    target->render(0, 0, 0.0f);
    const std::vector<uint8_t> pixels = frame();
    EXPECT_NE(at(pixels, 260, 152), before);
    // The red veil: darker at the top than at the bottom.
    EXPECT_LT(at(pixels, 5, 2)[0], at(pixels, 5, 297)[0]);
    EXPECT_TRUE(writeFrame(testing::TempDir() + "death_screen.png"));
}

} // namespace
