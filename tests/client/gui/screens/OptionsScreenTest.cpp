/*
 * Tests the options screen both from the start menu side and from within a hosted game, which
 * decides the rows on offer and where leaving leads. A screen has categories, each with a pane,
 * and a focus that is either on the categories or on the rows of the current pane; menu_ok goes in
 * and menu_cancel comes out. The helpers look into a pane without lasting effect on the screen and
 * count the skin visits reported to the snoop client. Options are changed in memory and reach
 * storage when the screen goes.
 */
#include "client/gui/screens/OptionsScreen.h"

#include "client/Options.h"
#include "client/gui/components/DisabledOptionsPane.h"
#include "client/gui/components/OptionsPane.h"
#include "client/gui/components/SkinsPaneStandard.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/KeyboardLayoutScreen.h"
#include "client/gui/screens/PauseScreen.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/online/SnoopClient.h"

#include "support/HudTestEnvironment.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The option descriptors of a pane's rows, in focus order; a row without
// one (a notice) as null.
std::vector<const Options::Option*> rowOptions(const OptionsScreen& screen, size_t pane) {
    std::vector<const Options::Option*> out;
    // _focusableRows() works on the current pane and is not const, so the pane asked for is
    // swapped in and the old one put back at the end. The screen looks unchanged to the caller.
    OptionsScreen& s = const_cast<OptionsScreen&>(screen);
    PackedScrollContainer* saved = s.currentPane;
    s.currentPane = s.panes.at(pane).get();
    for (GuiElement* row : s._focusableRows()) {
        const auto* item = dynamic_cast<const OptionsItem*>(row);
        out.push_back(item != nullptr ? item->getOption() : nullptr);
    }
    s.currentPane = saved;
    return out;
}

bool has(const std::vector<const Options::Option*>& rows, const Options::Option& option) {
    // Descriptors are compared by address: each option has one static object, so identity is
    // enough.
    return std::find(rows.begin(), rows.end(), &option) != rows.end();
}

size_t skinVisits(KubrinClient& client) {
    size_t n = 0;
    for (const SnoopClient::Event& event : client.getSnoopClient()->events) {
        n += event.name == "OpenSkinPane" ? 1 : 0;
    }
    return n;
}

class OptionsScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }

    // Mode 0 gives the layout with four panes, mode 2 the data-driven one with three categories.
    // These screens count as opened outside a game.
    std::shared_ptr<OptionsScreen> open(int32_t mode, bool openSkins = false) {
        auto made = std::make_shared<OptionsScreen>(false, openSkins, "", mode);
        client->setScreen(made);
        return made;
    }
};

TEST_F(OptionsScreenTest, TheDataDrivenLayoutHasThreeCategoriesAndTheFocusWraps) {
    setMode(InputMode::GamePad);
    std::shared_ptr<OptionsScreen> options = open(2);
    ASSERT_EQ(options->categoryButtons.size(), 3u);
    // A button's id is not its position: the third one carries 4.
    EXPECT_EQ(options->categoryButtons[2]->id, 4);
    EXPECT_EQ(options->currentPane, options->panes[0].get());
    const uint16_t down = buttonId("button.menu_down");
    // Moving the focus selects the category at once, without menu_ok. Two steps lead from 0 to 2,
    // and the third wraps to 0.
    options->handleButtonPress(*client, down);
    options->handleButtonPress(*client, down);
    EXPECT_EQ(options->selectedCategory, options->categoryButtons[2].get());
    EXPECT_TRUE(has(rowOptions(*options, 2), Options::Option::renderDistance));
    options->handleButtonPress(*client, down);
    EXPECT_EQ(options->selectedCategory, options->categoryButtons[0].get());
    EXPECT_EQ(skinVisits(*client), 0u);
    // Buttons in a column from (5, top + header + 3), 29 apart.
    const int32_t header = options->header->height;
    // Half of the height left over by the header and the fixed parts goes above the block, which
    // centres it. The second button then sits one step of 29 below the first.
    const int32_t top = (300 - 1 - 6 - 84 - header) / 2;
    EXPECT_EQ(options->categoryButtons[1]->y, top + header + 3 + 29);
}

TEST_F(OptionsScreenTest, EachVisitOfTheSkinsCategoryByTheUserIsReported) {
    // Opening straight on the skins pane is not a choice made by the user in the screen, so it is
    // not counted.
    std::shared_ptr<OptionsScreen> direct = open(0, true);
    EXPECT_EQ(direct->currentPane, direct->skinsPane);
    EXPECT_EQ(skinVisits(*client), 0u);

    std::shared_ptr<OptionsScreen> options = open(0);
    options->buttonClicked(options->categoryButtons[1].get());
    // Leaving the category in between makes the next click a new visit: 1, 0, 1 counts as two.
    options->buttonClicked(options->categoryButtons[0].get());
    options->buttonClicked(options->categoryButtons[1].get());
    EXPECT_EQ(skinVisits(*client), 2u);
    const SnoopClient::Event& last = client->getSnoopClient()->events.back();
    // The screen holds the id of the latest visit, so it is compared with the last event.
    EXPECT_EQ(last.properties, (SnoopClient::Properties{{"skinStoreId", options->skinVisitId}}));
    EXPECT_EQ(options->skinVisitId.size(), 32u);
    // Outside a game the category holds the skin picker, handed the visit.
    const auto* picker = dynamic_cast<const SkinsPaneStandard*>(options->skinsPane);
    ASSERT_NE(picker, nullptr);
    // The visit's id travels to the picker as its title.
    EXPECT_EQ(picker->getTitle(), options->skinVisitId);
    EXPECT_EQ(picker->getEntries().size(), 4u) << "the standard skins, the custom one and the Meadow pack";
}

TEST_F(OptionsScreenTest, OutsideAGameTheNameAndTheKeyboardLayoutRowAreThere) {
    std::shared_ptr<OptionsScreen> options = open(0);
    ASSERT_EQ(options->panes.size(), 4u);
    EXPECT_TRUE(has(rowOptions(*options, 0), Options::Option::name));
    const std::vector<const Options::Option*> input = rowOptions(*options, 2);
    EXPECT_TRUE(has(input, Options::Option::keyboardLayout));
    EXPECT_TRUE(has(input, Options::Option::lefthanded));
    EXPECT_FALSE(has(input, Options::Option::usetouchscreen));
    EXPECT_FALSE(has(input, Options::Option::destroyvibration));
    EXPECT_TRUE(options->backButton->visible);

    options->selectCategory(2, false);
    options->focusState = 1;
    // The index counts in the same order as _focusableRows(), because rowOptions() also keeps a
    // null for a row without a descriptor. Skipping such rows would shift the index.
    options->rowFocusIndex = static_cast<int32_t>(
        std::find(input.begin(), input.end(), &Options::Option::keyboardLayout) - input.begin());
    // The focus fields were set by hand, so the highlight has to be brought in line with them
    // before the button press.
    options->_updateFocusHighlight();
    options->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_NE(dynamic_cast<KeyboardLayoutScreen*>(client->getScreen()), nullptr);
}

TEST_F(OptionsScreenTest, WithAGamePadTheTouchRowsAndTheBackButtonAreGone) {
    setMode(InputMode::GamePad);
    std::shared_ptr<OptionsScreen> options = open(0);
    const std::vector<const Options::Option*> input = rowOptions(*options, 2);
    for (const Options::Option* gone :
         {&Options::Option::lefthanded, &Options::Option::usetouchpad, &Options::Option::dpadscale}) {
        EXPECT_FALSE(has(input, *gone)) << gone->captionKey;
    }
    EXPECT_TRUE(has(input, Options::Option::autojump));
    // The button object still exists here and is switched off, so it can be neither seen nor used.
    EXPECT_FALSE(options->backButton->visible);
    EXPECT_FALSE(options->backButton->active);
}

TEST_F(OptionsScreenTest, CancelInAPaneReturnsToTheCategoriesAndASecondLeaves) {
    setMode(InputMode::GamePad);
    std::shared_ptr<OptionsScreen> options = open(0);
    options->handleButtonPress(*client, buttonId("button.menu_ok"));
    // A focusState of 0 means the categories and 1 the rows of the pane. The row index is -1 while
    // the categories have the focus.
    EXPECT_EQ(options->focusState, 1);
    EXPECT_EQ(options->rowFocusIndex, 0);
    EXPECT_TRUE(options->_focusableRows().front()->highlighted);
    options->handleButtonPress(*client, buttonId("button.menu_cancel"));
    EXPECT_EQ(options->focusState, 0);
    EXPECT_EQ(options->rowFocusIndex, -1);
    // The first cancel just gave the focus back; the screen itself is still up.
    EXPECT_EQ(client->getScreen(), options.get());
    options->handleButtonPress(*client, buttonId("button.menu_cancel"));
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);
}

TEST_F(OptionsScreenTest, BackLeavesOnItsReleaseAndTheOptionsAreSavedWhenTheScreenGoes) {
    std::shared_ptr<OptionsScreen> options = open(0);
    client->getOptions().sound = 0.25f;
    EXPECT_TRUE(options->handleBack(true));
    EXPECT_EQ(client->getScreen(), options.get());
    EXPECT_TRUE(options->handleBack(false));
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);
    // Drops the test's own reference, so that the screen is gone before the file is read again.
    options.reset();
    Options reread(client->getStorageRoot());
    EXPECT_FLOAT_EQ(reread.sound, 0.25f);
}

// Opened from the pause screen of a hosted game.
class OptionsFromGameTest : public HudTestEnvironment {
protected:
    void TearDown() override {
        // The screen goes first, while the game it was opened over still exists.
        client->setScreen(nullptr);
        HudTestEnvironment::TearDown();
    }
};

TEST_F(OptionsFromGameTest, NoNameNoKeyboardLayoutTheSkinsNoticeAndBackToThePause) {
    auto options = std::make_shared<OptionsScreen>(true, false, "", 0);
    client->setScreen(options);
    EXPECT_FALSE(has(rowOptions(*options, 0), Options::Option::name));
    EXPECT_FALSE(has(rowOptions(*options, 2), Options::Option::keyboardLayout));
    // In a game the button is not made at all, so code using this pointer has to allow for null.
    EXPECT_EQ(options->keyboardLayoutButton, nullptr);
    const std::vector<GuiElement*> skins = [&] {
        // The category has to be selected first, as _focusableRows() answers for the current pane.
        options->selectCategory(1, false);
        return options->_focusableRows();
    }();
    ASSERT_EQ(skins.size(), 1u);
    // The notice is the pane's sole row and stands in for the skin picker.
    EXPECT_NE(dynamic_cast<DisabledOptionsPane*>(skins[0]), nullptr);
    // Here back leads to a pause screen, not to the start menu as it does outside a game.
    options->buttonClicked(options->backButton.get());
    EXPECT_NE(dynamic_cast<PauseScreen*>(client->getScreen()), nullptr);
}

} // namespace
