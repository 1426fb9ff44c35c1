/*
 * Tests the screen that shows why a game ended, or a notice about a world that goes on. The second
 * constructor argument decides what OK and back do: leave for the start menu, or close the screen
 * and return to play. A large part concerns the layout, where long text is wrapped inside margins
 * of 18 units and split into pages when it does not fit above the button. The expected lines come
 * from the same font wrapping that the tests apply to the whole text.
 */
#include "client/gui/screens/DisconnectionScreen.h"

#include "client/gui/Font.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/StartMenuScreen.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class DisconnectionScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }

    std::shared_ptr<DisconnectionScreen> show(const std::string& key, bool backToGame = false) {
        auto made = std::make_shared<DisconnectionScreen>(key, backToGame);
        client->setScreen(made);
        return made;
    }
};

TEST_F(DisconnectionScreenTest, OkAndABackReleaseLeaveForTheStartMenu) {
    std::shared_ptr<DisconnectionScreen> target = show("disconnectionScreen.noReason");
    EXPECT_EQ(target->message, "disconnectionScreen.noReason");
    const Touch::TButton& ok = *target->okButton;
    // The button is 128 wide and centred, (400 - 128) / 2 = 136, with its top at half the height.
    EXPECT_EQ((std::vector<int32_t>{ok.x, ok.y, ok.width}), (std::vector<int32_t>{136, 150, 128}));
    // The reference to the button is used again after this, so resizing must move the existing
    // button and not make a new one: (600 - 128) / 2 = 236.
    target->setSize(600, 400); // placed again for the new size
    EXPECT_EQ((std::vector<int32_t>{ok.x, ok.y}), (std::vector<int32_t>{236, 200}));

    // The press is taken but does nothing yet; the release is what leaves the game.
    EXPECT_TRUE(target->handleBack(true));
    EXPECT_TRUE(client->left.empty());
    EXPECT_TRUE(target->handleBack(false));
    EXPECT_EQ(client->left, std::vector<bool>{true});
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);

    std::shared_ptr<DisconnectionScreen> again = show("disconnectionScreen.noReason");
    again->buttonClicked(again->okButton.get());
    // The record is not cleared in between, so the second leaving adds a second entry.
    EXPECT_EQ(client->left, (std::vector<bool>{true, true}));
}

TEST_F(DisconnectionScreenTest, AShortMessageIsCentredAndALongOneWrapsInsideTheMargins) {
    std::shared_ptr<DisconnectionScreen> shortOne = show("Lost");
    EXPECT_EQ(shortOne->_messageX(), (400 - client->getFont()->width("Lost")) / 2);

    std::string longText;
    // Twenty repeats of 16 characters make 320 in all, and the check below first confirms that
    // this is wider than the screen.
    for (int i = 0; i < 20; ++i) {
        longText += "connection lost ";
    }
    std::shared_ptr<DisconnectionScreen> longOne = show(longText);
    EXPECT_GT(client->getFont()->width(longText), 400);
    // Every wrapped line starts at 18 and ends by 382.
    EXPECT_EQ(longOne->_messageX(), 18);
    int32_t widest = 0;
    // The wrap width is 400 less 18 on both sides, or 364, so a line that starts at 18 can reach
    // 382 at most.
    client->getFont()->splitIntoLines(
        longText, 400 - 36, [&](std::string_view, int32_t width) { widest = std::max(widest, width); });
    EXPECT_LE(longOne->_messageX() + widest, 382);
}

// A notice about the world in play: OK and back close it, back to the game.
TEST_F(DisconnectionScreenTest, ANoticeGoesBackToTheGame) {
    std::shared_ptr<DisconnectionScreen> notice = show("worldError.repaired", true);
    notice->buttonClicked(notice->okButton.get());
    EXPECT_EQ(client->getScreen(), nullptr);
    // A release with no press before it is enough to close the notice.
    show("worldError.repaired", true)->handleBack(false);
    EXPECT_EQ(client->getScreen(), nullptr);
    // Nothing was recorded, so closing the notice did not end the game.
    EXPECT_TRUE(client->left.empty());
}

// However long the message and however small the window, the text ends
// above the button and both stay on the screen; up to three lines keep
// their usual places.
TEST_F(DisconnectionScreenTest, TheMessageNeverReachesTheButton) {
    const Font& font = *client->getFont();
    // Every size is tried with every length, from a single word to 400, so both the roomy layout
    // and the paged one are reached.
    for (const auto& [width, height] : {std::pair{427, 240}, {320, 240}, {284, 160}, {213, 120}, {160, 90}}) {
        for (const int32_t words : {1, 8, 20, 30, 60, 400}) {
            std::string text;
            for (int32_t i = 0; i < words; ++i) {
                text += i == 0 ? "\"Ada's land\"" : " damaged";
            }
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(words) +
                         " words");
            std::shared_ptr<DisconnectionScreen> target = show(text);
            // The size is set after the screen is shown, so the layout read below is the one for
            // this window.
            target->setSize(width, height);
            const DisconnectionScreen::Layout layout = target->_layout();
            int32_t lines = 0;
            int32_t all = 0;
            // Counts the lines of the shown part and of the whole text at the same width. If the
            // first count is smaller, something was held back for another page.
            font.splitIntoLines(layout.shown, width - 36, [&](std::string_view, int32_t) { ++lines; });
            font.splitIntoLines(text, width - 36, [&](std::string_view, int32_t) { ++all; });
            const Touch::TButton& ok = *target->okButton;
            EXPECT_EQ(ok.y, layout.buttonY);
            EXPECT_GE(layout.messageY, 0);
            // A line's glyphs and shadow are 9 units tall.
            const int32_t textBottom = lines > 0 ? layout.messageY + (lines - 1) * Font::kLineHeight + 9 : 0;
            // The last line adds its 9 units and not a full line height. With no line shown, the
            // bottom counts as 0.
            EXPECT_LE(textBottom + DisconnectionScreen::kGap, ok.y);
            EXPECT_LE(ok.y + ok.height, height);
            // The first page is an unchanged beginning of the text, with no mark added where it
            // was cut.
            EXPECT_TRUE(text.starts_with(layout.shown));
            // There is more than one page exactly when lines were left out, so text is never
            // hidden without a way to reach it.
            EXPECT_EQ(layout.pages > 1, lines < all);
            if (all <= 3) {
                EXPECT_EQ(layout.shown, text);
                // At a height of 240 the message starts at 88 and the button at 120.
                EXPECT_EQ((std::pair{layout.messageY, ok.y}), (std::pair{height / 2 - 32, height / 2}));
            }
            if (height >= 160 && all <= 8) {
                EXPECT_EQ(layout.shown, text) << "room for all of it";
            }
        }
    }
}

// A notice longer than the screen holds (here at 854 by 480 pixels, 427 by
// 240 units) is shown whole, a page at a time: More goes on to the next
// page, OK on the last goes back to the game, and no line is left out.
TEST_F(DisconnectionScreenTest, ALongNoticeIsShownWholeAPageAtATime) {
    const Font& font = *client->getFont();
    std::string text = "\"Ada\" The world's files were found damaged (the database in db was repaired";
    // Adds 120 pairs, from (-60, 0) to (59, 2), so that nearly every line differs and a lost or
    // repeated one shows up in the comparison.
    for (int32_t i = 0; i < 120; ++i) {
        text += ", (" + std::to_string(i - 60) + ", " + std::to_string(i % 13) + ")";
    }
    text += "; the damaged files were moved to db/lost)";
    std::shared_ptr<DisconnectionScreen> notice = show(text, true);
    notice->setSize(427, 240);
    std::vector<std::string> all;
    // Wrapping the whole text at once gives the lines that the pages together must show.
    font.splitIntoLines(text, 427 - 36, [&](std::string_view line, int32_t) { all.emplace_back(line); });
    std::vector<std::string> seen;
    int32_t pages = 0;
    // The test keeps its own reference to the notice, so it can still be compared and read after
    // the client has dropped it.
    while (client->getScreen() == notice.get()) {
        // Counts the page on show, starting at 1, and ends the test if the button never gets to
        // the last page.
        ASSERT_LT(++pages, 20);
        const DisconnectionScreen::Layout layout = notice->_layout();
        EXPECT_GT(layout.pages, 1);
        int32_t lines = 0;
        font.splitIntoLines(layout.shown, 427 - 36, [&](std::string_view line, int32_t) {
            seen.emplace_back(line);
            ++lines;
        });
        // A line's glyphs and shadow are 9 units tall.
        EXPECT_LE(layout.messageY + (lines - 1) * Font::kLineHeight + 9 + DisconnectionScreen::kGap,
                  notice->okButton->y);
        // The caption is "gui.more" up to the page before the last, and "gui.ok" on the last,
        // where the click closes the notice.
        EXPECT_EQ(notice->okButton->message, pages < layout.pages ? "gui.more" : "gui.ok");
        notice->buttonClicked(notice->okButton.get());
    }
    // Holds just when pages break at line ends: a break inside a line would wrap differently and
    // give other lines.
    EXPECT_EQ(seen, all);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(client->getScreen(), nullptr) << "back to the game";
    EXPECT_TRUE(client->left.empty());
}

} // namespace
