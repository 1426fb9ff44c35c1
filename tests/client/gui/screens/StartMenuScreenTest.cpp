/*
 * Opens the touch start menu on a 400 by 300 client and checks its layout, when its buttons become
 * usable, its splash choice, its focus order and how it quits. Tests put any replacement title
 * picture in place first, then make the client, then open the menu. The splash index is static and
 * outlives a single menu, so the test of it resets the value itself.
 */
#include "client/gui/screens/StartMenuScreen.h"

#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StartMenuScreenTest : public WidgetTestEnvironment {
protected:
    // Makes the new menu the client's current screen; makeClient must have run before this.
    std::shared_ptr<Touch::StartMenuScreen> open() {
        auto made = std::make_shared<Touch::StartMenuScreen>();
        client->setScreen(made);
        return made;
    }

    // A title picture of that size in place of the package's.
    void putTitle(int w, int h) { images->images["gui/title.png"] = blankImage(w, h); }
};

TEST_F(StartMenuScreenTest, TheTitleKeepsItsWidthOrShrinksToANarrowerScreen) {
    putTitle(256, 64);
    makeClient(400, 300);
    std::shared_ptr<Touch::StartMenuScreen> wide = open();
    // The 256 wide title fits in 400 and is centred: (400 - 256) / 2 = 72.
    EXPECT_EQ(wide->titleRect, (IntRect{72, 12, 256, 64}));

    wide->setSize(200, 300);
    // 256 does not fit in 200, so the width becomes 200 and the height follows in proportion: 64 *
    // 200 / 256 = 50.
    EXPECT_EQ(wide->titleRect, (IntRect{0, 12, 200, 50}));
}

TEST_F(StartMenuScreenTest, ButtonsWaitForATickAndTheHostedOneIsGreyAfterEveryRender) {
    makeClient(400, 300);
    std::shared_ptr<Touch::StartMenuScreen> menu = open();
    EXPECT_FALSE(menu->playButton->active);
    menu->tick();
    EXPECT_TRUE(menu->playButton->active);
    EXPECT_TRUE(menu->hostedButton->active);
    // The tick made the hosted button active, and rendering turns it off again, so its state
    // depends on which of the two ran last.
    menu->render(0, 0, 0.0f);
    EXPECT_FALSE(menu->hostedButton->active);
    EXPECT_EQ((std::vector<int32_t>{menu->playButton->x, menu->playButton->y, menu->hostedButton->y}),
              (std::vector<int32_t>{150, 160, 200}));
    // Options sits 30 in from the right and bottom edges (400 - 30, 300 - 30), and the language
    // button starts 31 further left.
    EXPECT_EQ((std::vector<int32_t>{menu->optionsButton->x, menu->optionsButton->y, menu->languageButton->x}),
              (std::vector<int32_t>{370, 270, 339}));
    EXPECT_EQ(menu->version, "v0.12.0 alpha");
}

TEST_F(StartMenuScreenTest, TheSplashIsChosenOnceARun) {
    makeClient(400, 300);
    // Clears any choice left by an earlier test in the same process, so the first render has to
    // choose.
    Touch::StartMenuScreen::splashIndex = -1;
    open()->render(0, 0, 0.0f);
    const int32_t first = Touch::StartMenuScreen::splashIndex;
    EXPECT_GE(first, 0);
    EXPECT_FALSE(Touch::StartMenuScreen::splashText().empty());
    // Moves the clock on between two separate menus; the index must survive both the new screen
    // and the later time.
    now() += 12.345;
    open()->render(0, 0, 0.0f);
    EXPECT_EQ(Touch::StartMenuScreen::splashIndex, first);
}

TEST_F(StartMenuScreenTest, FocusSkipsTheHostedButtonAndSidewaysWraps) {
    makeClient(400, 300);
    // Set before the menu opens, because the focus list is read straight afterwards.
    setMode(InputMode::GamePad);
    std::shared_ptr<Touch::StartMenuScreen> menu = open();
    EXPECT_EQ(menu->tabButtons, (std::vector<Button*>{menu->playButton.get(), menu->languageButton.get(),
                                                      menu->optionsButton.get()}));
    // The list holds play at 0, language at 1 and options at 2. This call ends on 2 and the next
    // goes from 2 round to 0, so the end of the list joins its start.
    menu->directionChanged(1, 3, 0);
    EXPECT_EQ(menu->tabButtonIndex, 2);
    EXPECT_TRUE(menu->optionsButton->highlighted);
    menu->directionChanged(2, 4, 0);
    EXPECT_EQ(menu->tabButtonIndex, 0);
}

TEST_F(StartMenuScreenTest, BackQuitsOnlyOnItsRelease) {
    makeClient(400, 300);
    std::shared_ptr<Touch::StartMenuScreen> menu = open();
    // The press is reported as handled but does not quit yet.
    EXPECT_TRUE(menu->handleBack(true));
    EXPECT_FALSE(client->wantToQuit());
    EXPECT_TRUE(menu->handleBack(false));
    EXPECT_TRUE(client->wantToQuit());
}

} // namespace
