/*
 * Shows a progress screen in a test client and drives it by hand with frames and ticks, checking
 * when it starts its work, when it may be cancelled and what replaces it. The outcome depends on
 * the screen's kind, on whether the client has a player and on that player's loadingState, which
 * the tests set directly. Frames and ticks are separate calls because the screen tells them apart:
 * the callback waits for a frame, the cancel delay counts ticks. The worker pool's budget mode is
 * shared by the whole process, so the pool is started and shut down around each test.
 */
#include "client/gui/screens/ProgressScreen.h"

#include "Core/Threading/WorkerPool.h"
#include "client/Options.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/InBedScreen.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/player/LocalPlayer.h"

#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProgressScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // The pool is up before any screen is shown and goes down after the client, since showing
        // and dropping a progress screen changes its budget mode.
        WorkerPool::init(1);
        makeClient(400, 300);
        useFrame(400, 300);
    }
    void TearDown() override {
        // The players are locals of the test bodies and are gone by now, so the client lets go of
        // its pointer before it is destroyed.
        client->setLocalPlayer(nullptr);
        client.reset();
        WorkerPool::shutdown();
        WidgetTestEnvironment::TearDown();
    }

    // The result shares ownership with the client, so a test can still look at the screen after
    // the client has dropped it.
    std::shared_ptr<ProgressScreen> show(int32_t kind) {
        auto made = std::make_shared<ProgressScreen>(kind, [this] { ++callbacks; });
        client->setScreen(made);
        return made;
    }
    // A frame, then a game tick, as the client runs them.
    void frameAndTick(ProgressScreen& target) {
        target.render(0, 0, 0.0f);
        client->tick(1, 1);
    }
    static BudgetMode budget() { return WorkerPool::instance()->getBudgetMode(); }

    // Counts over every screen made by show(), not for each one.
    int callbacks = 0;
    TestLevel level;
};

TEST_F(ProgressScreenTest, TheCallbackRunsOnceAfterTheFirstDrawnFrame) {
    std::shared_ptr<ProgressScreen> target = show(1);
    // A tick before anything was drawn must not start the work, or the player would see it begin
    // without the screen.
    client->tick(1, 1);
    EXPECT_EQ(callbacks, 0);
    frameAndTick(*target);
    EXPECT_EQ(callbacks, 1);
    frameAndTick(*target);
    frameAndTick(*target);
    EXPECT_EQ(callbacks, 1);
    // Running the callback does not close the screen.
    EXPECT_EQ(client->getScreen(), target.get());
}

TEST_F(ProgressScreenTest, CancelComesAfter100TicksOfLocatingTheHost) {
    std::shared_ptr<ProgressScreen> target = show(0);
    // 99 ticks are one short of the limit; the tick after the first checks makes 100.
    for (int i = 0; i < 99; ++i) {
        client->tick(1, 1);
    }
    target->render(0, 0, 0.0f);
    EXPECT_FALSE(target->cancelButton->visible);
    EXPECT_TRUE(target->handleBack(false)); // used, but nothing to cancel yet
    EXPECT_TRUE(client->left.empty());
    client->tick(1, 1);
    // Drawn again before the button is looked at, as after the first 99 ticks.
    target->render(0, 0, 0.0f);
    EXPECT_TRUE(target->cancelButton->visible);
    EXPECT_TRUE(target->handleBack(false));
    // One entry, so the earlier back request left nothing and this one left once.
    EXPECT_EQ(client->left, std::vector<bool>{true});
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);
}

TEST_F(ProgressScreenTest, WhatCanBeCancelledFollowsTheLoadingState) {
    LocalPlayer player{level, NullPacketSender::shared()};
    struct Case {
        const char* what;
        int32_t kind;
        bool withPlayer;
        int32_t state;
        // The ticks count while locating: 100 are enough there, yet 200 do not make building
        // terrain cancellable, and state 3 needs none.
        int ticks;
        bool cancellable;
    };
    const Case cases[] = {
        {"a local world without a player builds", 1, false, 0, 200, false},
        {"joining without a player locates", 0, false, 0, 100, true},
        {"waiting for the hosted-server service", 1, true, 3, 0, true},
        {"building terrain", 0, true, 1, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.loadingState = c.state;
        // Without a player the state set above is not seen, and the kind alone decides: 0 locates,
        // 1 builds.
        client->setLocalPlayer(c.withPlayer ? &player : nullptr);
        std::shared_ptr<ProgressScreen> target = show(c.kind);
        for (int i = 0; i < c.ticks; ++i) {
            client->tick(1, 1);
        }
        EXPECT_EQ(target->_isCancellable(), c.cancellable);
    }
}

TEST_F(ProgressScreenTest, ReadyClosesTheScreenAndAFailedConnectionHandsOver) {
    LocalPlayer player{level, NullPacketSender::shared()};
    client->setLocalPlayer(&player);
    // State 4 is ready: the first tick closes the screen, with no frame needed.
    player.loadingState = 4;
    show(0);
    client->tick(1, 1);
    EXPECT_EQ(client->getScreen(), nullptr);

    // A player its save put back to bed as the world loaded (which opened
    // no screen) gets the bed screen once the world shows.
    ASSERT_EQ(player.startSleepInBed(0, 64, 0), SleepStatus::Ok);
    EXPECT_EQ(client->getScreen(), nullptr) << "not ready yet: no screen";
    show(0);
    client->tick(1, 1);
    EXPECT_NE(dynamic_cast<InBedScreen*>(client->getScreen()), nullptr);
    // Out of bed again, so that the last part sees the failed connection alone.
    player.stopSleeping(true, false);

    // State 5 is the failed connection, which goes through the chooser instead of just closing.
    player.loadingState = 5;
    show(0);
    client->tick(1, 1);
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"disconnection progressScreen.cantConnect"});
}

TEST_F(ProgressScreenTest, TheLoadingBudgetHoldsWhileTheScreenShows) {
    EXPECT_EQ(budget(), BudgetMode::Unlimited);
    std::shared_ptr<ProgressScreen> target = show(1);
    EXPECT_EQ(budget(), BudgetMode::Loading);
    // Replaced by another progress screen while the caller still holds it.
    auto next = std::make_shared<ProgressScreen>(1, nullptr);
    client->setScreen(next);
    EXPECT_EQ(budget(), BudgetMode::Loading);
    // Destroying the replaced screen must not lift the budget that its successor now holds.
    target.reset();
    EXPECT_EQ(budget(), BudgetMode::Loading);
    // The local pointer still keeps the second screen alive, so the budget ends with leaving the
    // client, not with destruction.
    client->setScreen(nullptr);
    EXPECT_EQ(budget(), BudgetMode::Unlimited);
}

TEST_F(ProgressScreenTest, TheBarAndTheTextsDraw) {
    LocalPlayer player{level, NullPacketSender::shared()};
    client->setLocalPlayer(&player);
    player.loadingState = 1;
    // Half of the bar's 100 units: x 160 falls in the green part and x 240 in the grey one.
    player.loadingProgress = 0.5f;
    client->getOptions().fancyGraphics = false;
    std::shared_ptr<ProgressScreen> target = show(1);
    target->render(0, 0, 0.0f);
    const std::vector<uint8_t> pixels = frame();
    // The bar's rows 166 and 167: green for the first 50 units, grey after.
    EXPECT_EQ(at(pixels, 160, 166), (std::array<uint8_t, 4>{128, 255, 128, 255}));
    EXPECT_EQ(at(pixels, 240, 167), (std::array<uint8_t, 4>{128, 128, 128, 255}));
    EXPECT_NE(at(pixels, 160, 168), (std::array<uint8_t, 4>{128, 255, 128, 255})); // the dirt below
    EXPECT_TRUE(writeFrame(testing::TempDir() + "progress_screen.png"));
}

} // namespace
