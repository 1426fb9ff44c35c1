/*
 * Checks the pause screen over a hosted game: its fixed layout, the player list and the ways out.
 * Players are joined to the level, and the open screen follows them through a listener, which ties
 * its lifetime to the level's. Focus moves between three areas, numbered 0 for the buttons, 1 for
 * the pane as a whole and 2 for its rows. The fixture keeps a reference to the open screen, so
 * both the tests and the teardown have to let go of it for the screen to end.
 */
#include "client/gui/screens/PauseScreen.h"

#include "client/gui/components/Label.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/OptionsScreen.h"

#include "support/HudTestEnvironment.h"
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The pause screen over a hosted game 320 by 240 units large.
class PauseScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        scale = 1.0f;
        width = 320;
        height = 240;
        HudTestEnvironment::SetUp();
        // The local player's row is found by this id, so a player joined with 77 gets the grey
        // row.
        player->uniqueId = 77;
    }

    void TearDown() override {
        // The client holds a reference too. Both are dropped before the base teardown, so the
        // screen can leave the level's listeners while the level exists.
        pause.reset();
        client->setScreen(nullptr);
        HudTestEnvironment::TearDown();
    }

    void join(const std::string& name, EntityUniqueID id) {
        std::unique_ptr<TestPlayer> made =
            TestPlayer::make(*client->getLevel(), name, static_cast<uint64_t>(id));
        made->uniqueId = id;
        // Ownership passes to the level here, so the id is set beforehand.
        client->getLevel()->addPlayer(std::move(made));
    }

    std::shared_ptr<PauseScreen> open() {
        pause = std::make_shared<PauseScreen>();
        client->setScreen(pause);
        return pause;
    }

    // The colour of each row's name.
    std::vector<float> rowReds() const {
        std::vector<float> reds;
        for (const auto& row : pause->playerPane->getChildren()) {
            // Relies on how a row is built: its second child has to be the name label, because the
            // casts are unchecked.
            const auto& parts = static_cast<const GuiElementContainer&>(*row).getChildren();
            reds.push_back(static_cast<const Label&>(*parts.at(1)).getColor().r);
        }
        return reds;
    }

    std::shared_ptr<PauseScreen> pause;
};

TEST_F(PauseScreenTest, TheButtonsStandInALeftColumnAndThePaneOnTheRight) {
    open();
    for (const auto& [button, y] :
         std::vector<std::pair<Touch::TButton*, int32_t>>{{pause->backButton.get(), 48},
                                                          {pause->optionsButton.get(), 80},
                                                          {pause->quitButton.get(), 112}}) {
        EXPECT_EQ((std::vector<int32_t>{button->x, button->y, button->width}),
                  (std::vector<int32_t>{16, y, 128}));
    }
    const PackedScrollContainer& pane = *pause->playerPane;
    // The pane ends at 304 of 320 and at 216 of 240, so it keeps the 16 units of the buttons' left
    // margin on the right and 24 above and below.
    EXPECT_EQ((std::vector<int32_t>{pane.x, pane.y, pane.width, pane.height}),
              (std::vector<int32_t>{176, 24, 128, 192}));
    EXPECT_EQ(pause->tabButtons, (std::vector<Button*>{pause->backButton.get(), pause->optionsButton.get(),
                                                       pause->quitButton.get()}));
}

TEST_F(PauseScreenTest, OneRowPerPlayerTheLocalOneGreyAndJoinsShowAtOnce) {
    join("Tova", 77);
    join("Sam", 8);
    join("Kim", 9);
    join("Lou", 10);
    open();
    EXPECT_EQ(pause->playerNames, (std::vector<std::string>{"Tova", "Sam", "Kim", "Lou"}));
    EXPECT_EQ(rowReds(), (std::vector<float>{0.5f, 1.0f, 1.0f, 1.0f}));

    // Joining while the screen is open adds the name at the end without reopening it.
    join("Noa", 11);
    EXPECT_EQ(pause->playerNames.size(), 5u);
    EXPECT_EQ(pause->playerNames.back(), "Noa");

    pause.reset();
    client->setScreen(nullptr); // the screen leaves the level's listeners
    // Had the listener stayed registered, this join would call into a destroyed screen.
    join("Ren", 12);
}

TEST_F(PauseScreenTest, TheStickMovesFromTheButtonsIntoThePaneAndAlongItsRows) {
    join("Tova", 77);
    join("Sam", 8);
    join("Kim", 9);
    open();
    setMode(InputMode::GamePad);
    pause->directionChanged(1, 4, 0);
    EXPECT_EQ(pause->focusArea, 1);
    // An index of -1 means that no button has the focus.
    EXPECT_EQ(pause->tabButtonIndex, -1);
    EXPECT_FALSE(pause->backButton->highlighted);

    pause->handleButtonPress(*client, buttonId("button.menu_ok"));
    const auto highlighted = [&] {
        std::vector<bool> flags;
        for (const auto& row : pause->playerPane->getChildren()) {
            flags.push_back(row->highlighted);
        }
        return flags;
    };
    EXPECT_EQ(pause->focusArea, 2);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false}));
    // Three steps along three rows go 1, 2, 2: the selection stops at the last row instead of
    // wrapping.
    for (int i = 0; i < 3; ++i) {
        pause->directionRepeated(1, 2, 300);
    }
    EXPECT_EQ(pause->selectedRow, 2);
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, true}));

    pause->handleButtonPress(*client, buttonId("button.menu_cancel"));
    EXPECT_EQ(pause->focusArea, 1);
    // Leaving the rows clears their highlight, and the pane as a whole has the focus again.
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, false}));
    pause->directionChanged(1, 3, 0);
    EXPECT_EQ(pause->focusArea, 0);
    EXPECT_EQ(pause->tabButtonIndex, 0);
}

TEST_F(PauseScreenTest, BackResumesOnItsReleaseOptionsOpenFromTheGameAndQuitLeaves) {
    open();
    EXPECT_TRUE(pause->renderGameBehind());
    EXPECT_TRUE(pause->handleBack(true));
    EXPECT_EQ(client->getScreen(), pause.get());
    EXPECT_TRUE(pause->handleBack(false));
    EXPECT_EQ(client->getScreen(), nullptr);

    // The call to open() is evaluated before its argument, as C++17 orders it, so pause already
    // refers to the new screen when its button is fetched.
    open()->buttonClicked(pause->optionsButton.get());
    auto* options = dynamic_cast<OptionsScreen*>(client->getScreen());
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->fromGame);
    EXPECT_FALSE(options->openSkins);

    open()->buttonClicked(pause->quitButton.get());
    // Exactly one entry: neither resuming nor opening the options left the game.
    EXPECT_EQ(client->left, std::vector<bool>{true});
}

} // namespace
