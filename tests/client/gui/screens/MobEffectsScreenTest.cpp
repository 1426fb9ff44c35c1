/*
 * Checks the layout, the filter and the closing of the effects list over a hosted game. Effects
 * and options are set on the player and client first, then the screen is opened and, for the list,
 * ticked, since the pane follows the player's effects on a tick. The fixture fixes the display
 * size up front and takes the screen down before the game goes.
 */
#include "client/gui/screens/MobEffectsScreen.h"

#include "client/Options.h"
#include "client/gui/components/ImageButton.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"

#include "support/HudTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The effects list over a hosted game 320 by 240 units large.
class MobEffectsScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        // These come before the base SetUp so that they are in place when the game is set up.
        scale = 1.0f;
        width = 320;
        height = 240;
        HudTestEnvironment::SetUp();
    }

    void TearDown() override {
        client->setScreen(nullptr);
        HudTestEnvironment::TearDown();
    }

    std::shared_ptr<MobEffectsScreen> open() {
        auto made = std::make_shared<MobEffectsScreen>();
        client->setScreen(made);
        return made;
    }
};

TEST_F(MobEffectsScreenTest, TheCloseButtonGrowsWithTheScreenUpTo30) {
    // The small heights fit a fifth of the height less 7: 60 gives 5 and 100 gives 13. At 200 that
    // would be 33, so the limit of 30 holds.
    for (const auto& [h, size] :
         std::vector<std::pair<int32_t, int32_t>>{{100, 13}, {200, 30}, {240, 30}, {60, 5}}) {
        MobEffectsScreen screen;
        screen.init(*client, 320, h);
        EXPECT_EQ(screen.closeSize, size) << h;
    }
}

TEST_F(MobEffectsScreenTest, LeftHandedThePanelStartsAt2WithTheCloseButtonOnItsRight) {
    std::shared_ptr<MobEffectsScreen> right = open();
    EXPECT_EQ(
        (std::vector<int32_t>{right->panelX, right->panelWidth, right->panelHeight, right->closeButton->x}),
        (std::vector<int32_t>{32, 286, 215, 5}));
    client->setScreen(nullptr);

    client->getOptions().leftHanded = true;
    std::shared_ptr<MobEffectsScreen> left = open();
    EXPECT_EQ(left->panelX, 2);
    // The panel spans 2 to 288, and the button begins at 286, overlapping its right edge by 2.
    EXPECT_EQ(left->closeButton->x, 2 + 286 - 2);
    EXPECT_EQ(left->closeButton->y, 2);
}

TEST_F(MobEffectsScreenTest, OnlyRunningEffectsWithAnIconAreListed) {
    player->addEffect(ActiveMobEffect(MobEffect::kSpeed, 400));
    player->addEffect(ActiveMobEffect(MobEffect::kPoison, 1));
    // Put straight into the map instead of through addEffect, so it is surely present and running;
    // the count of 2 shows that it is left out.
    player->activeEffects[MobEffect::kInstantHeal] =
        std::make_unique<ActiveMobEffect>(MobEffect::kInstantHeal, 400);
    std::shared_ptr<MobEffectsScreen> screen = open();
    screen->tick();
    EXPECT_EQ(screen->pane->getItemCount(), 2);

    // The effect stays in the map with no time left, and the next tick drops its row.
    player->activeEffects[MobEffect::kPoison]->duration = 0;
    screen->tick();
    EXPECT_EQ(screen->pane->getItemCount(), 1);
    const std::vector<const ActiveMobEffect*> shown = MobEffectsScreen::displayedEffects(*client);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->id, MobEffect::kSpeed);
}

TEST_F(MobEffectsScreenTest, WithAGamePadThereIsNoCloseButtonAndCancelCloses) {
    setMode(InputMode::GamePad);
    std::shared_ptr<MobEffectsScreen> screen = open();
    EXPECT_EQ(screen->closeButton, nullptr);
    EXPECT_TRUE(screen->buttons.empty());
    // Back is left to the client's own handling, press and release alike.
    EXPECT_FALSE(screen->handleBack(true));
    EXPECT_EQ(client->getScreen(), screen.get());
    screen->handleButtonPress(*client, buttonId("button.menu_cancel"));
    EXPECT_EQ(client->getScreen(), nullptr);
}

} // namespace
