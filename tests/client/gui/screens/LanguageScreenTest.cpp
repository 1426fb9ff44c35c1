/*
 * Drives the language list and the keyboard layout list as live screens on a test client and
 * checks what reaches the options. The language fixture puts its files in place before the client
 * is made, loads the texts and makes English current; a test then opens the screen and steers it
 * by stick, button or touch. Choosing and applying are kept apart: the stick moves the pressed
 * entry, while menu_ok or a tap changes the setting itself. The current language is static state
 * of I18n and outlives a screen.
 */
#include "client/gui/screens/LanguageScreen.h"

#include "Core/Resources/I18n.h"
#include "Core/Resources/Language.h"
#include "client/Options.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/KeyboardLayoutScreen.h"
#include "client/gui/screens/OptionsScreen.h"
#include "client/gui/screens/StartMenuScreen.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three languages, listed in another order than their names sort.
class LanguageScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        images->files["lang/languages.json"] = R"(["en_US", "fr_FR", "de_DE"])";
        // The literal is cut after the escape because a hex escape swallows all hex digits behind
        // it: without the cut, the "a" of "ais" would be read as part of \xA7.
        images->files["lang/fr_FR-vessu.lang"] = "language.name=Fran\xC3\xA7"
                                                 "ais\nlanguage.region=France\n";
        // German alone gets texts for options.language and gui.back, which lets a test see the
        // header and the back button change when it is applied.
        images->files["lang/de_DE-vessu.lang"] = "language.name=Deutsch\nlanguage.region="
                                                 "Deutschland\noptions.language=Sprache\ngui.back=Zur\xC3\xBC"
                                                 "ck\n";
        makeClient(400, 300);
        // An entry is labelled in its own language, so the texts of all three are loaded, not just
        // those of the current one.
        for (const std::shared_ptr<Language>& language : I18n::getLanguages()) {
            language->load();
        }
        // Tests that apply German or French change the static current language, so the start value
        // is set again for each test.
        I18n::setCurrent(I18n::getLanguage("en_US"));
    }

    std::shared_ptr<LanguageScreen> open() {
        auto made = std::make_shared<LanguageScreen>();
        client->setScreen(made);
        return made;
    }

    static std::vector<std::string> texts(const ChoiceListScreen& screen) {
        std::vector<std::string> out;
        for (const auto& entry : screen.entries) {
            out.push_back(entry->message);
        }
        return out;
    }
    static std::vector<bool> pressed(const ChoiceListScreen& screen) {
        std::vector<bool> out;
        for (const auto& entry : screen.entries) {
            out.push_back(entry->pressed);
        }
        return out;
    }
    // With no current language this gives an empty string, so a failed lookup in SetUp shows up as
    // a mismatch instead of a null access.
    static std::string code() { return I18n::getCurrent() != nullptr ? I18n::getCurrent()->getCode() : ""; }
};

TEST_F(LanguageScreenTest, EachEntryShowsItsOwnNameSortedAndTheCurrentOneIsChosen) {
    std::shared_ptr<LanguageScreen> screen = open();
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"Deutsch (Deutschland)", "English (United States)",
                                                        "Fran\xC3\xA7"
                                                        "ais (France)"}));
    // An id is the language's position in languages.json, not its row: Deutsch is sorted first but
    // stands third in the file, hence 2, 0, 1.
    EXPECT_EQ((std::vector<int32_t>{screen->entries[0]->id, screen->entries[1]->id, screen->entries[2]->id}),
              (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(pressed(*screen), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(code(), "en_US");
}

TEST_F(LanguageScreenTest, TheStickWrapsAndOnlyMenuOkAppliesInTheNewLanguageAtOnce) {
    std::shared_ptr<LanguageScreen> screen = open();
    // The start is row 1, English. The first step reaches row 2, the second wraps to row 0,
    // Deutsch.
    screen->directionChanged(1, 2, 0);
    screen->directionChanged(1, 2, 0); // past the last: the first
    EXPECT_EQ(pressed(*screen), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(code(), "en_US");
    EXPECT_EQ(screen->header->message, "Language");

    screen->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_EQ(code(), "de_DE");
    EXPECT_EQ(client->getOptions().language, "de_DE");
    // A second Options object built on the same storage root knows just what was stored, so this
    // proves that applying also saves.
    EXPECT_EQ(Options(client->getStorageRoot()).language, "de_DE");
    EXPECT_EQ(screen->header->message, "Sprache");
    EXPECT_EQ(screen->backButton->message, "Zur\xC3\xBC"
                                           "ck");
}

TEST_F(LanguageScreenTest, ATapChoosesAtOnceADragOrTheCurrentEntryDoesNothing) {
    std::shared_ptr<LanguageScreen> screen = open();
    const Touch::TButton& french = *screen->entries[2];
    const int32_t x = french.x + 2;
    const int32_t y = french.y + 2;
    screen->pointerPressed(x, y);
    // Three units between press and release count as a drag, while the two units of the last tap
    // below do not, so the limit lies between them.
    screen->pointerReleased(x, y + 3); // a drag
    EXPECT_EQ(code(), "en_US");

    const Touch::TButton& english = *screen->entries[1];
    screen->pointerPressed(english.x + 2, english.y + 2);
    screen->pointerReleased(english.x + 2, english.y + 2);
    EXPECT_EQ(pressed(*screen), (std::vector<bool>{false, true, false}));

    screen->pointerPressed(x, y);
    screen->pointerReleased(x, y + 2);
    EXPECT_EQ(code(), "fr_FR");
    EXPECT_EQ(pressed(*screen), (std::vector<bool>{false, false, true}));
}

TEST_F(LanguageScreenTest, BackLeadsToTheStartMenuAndTheBackButtonLeavesTheGame) {
    std::shared_ptr<LanguageScreen> screen = open();
    // The press is taken (true is returned) but changes nothing; the release is what leaves.
    EXPECT_TRUE(screen->handleBack(true));
    EXPECT_EQ(client->getScreen(), screen.get());
    EXPECT_TRUE(screen->handleBack(false));
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);
    EXPECT_TRUE(client->left.empty());
    std::shared_ptr<LanguageScreen> again = open();
    // The button on the screen takes another way than handleBack: it adds an entry to
    // client->left, which the two calls above left empty.
    again->buttonClicked(again->backButton.get());
    EXPECT_EQ(client->left, std::vector<bool>{true});
}

class KeyboardLayoutScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }
};

TEST_F(KeyboardLayoutScreenTest, TheStartEntryIsTheOptionAndMenuOkStoresTheChoiceForItsListeners) {
    EXPECT_EQ(KeyboardLayoutScreen::layoutName(3), "QZERTY");
    // Layouts are numbered 0 to 3, and an index past the end gives an empty name rather than an
    // error.
    EXPECT_EQ(KeyboardLayoutScreen::layoutName(4), "");
    Options& options = client->getOptions();
    options.keyboardLayout = 3;
    std::vector<int32_t> heard;
    // The address of this variable is the key under which the listener is added and later removed;
    // its value plays no part.
    const int owner = 0;
    options.addIntListener(&owner, &Options::Option::keyboardLayout, [&](int32_t v) { heard.push_back(v); });

    auto screen = std::make_shared<KeyboardLayoutScreen>();
    client->setScreen(screen);
    EXPECT_TRUE(screen->entries[3]->pressed);
    screen->directionChanged(1, 2, 0); // wraps to QWERTY
    EXPECT_TRUE(screen->entries[0]->pressed);
    EXPECT_EQ(options.keyboardLayout, 3);
    screen->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_EQ(options.keyboardLayout, 0);
    // Looking at the last value heard keeps the check independent of any call the listener got
    // before menu_ok.
    EXPECT_EQ(heard.back(), 0);
    // The listener holds a reference to the local vector while the options belong to the fixture's
    // client, so it has to go before the test returns.
    options.removeListeners(&owner);
}

TEST_F(KeyboardLayoutScreenTest, WithAGamePadThereIsNoBackButtonAndCancelLeadsToTheOptions) {
    setMode(InputMode::GamePad);
    auto screen = std::make_shared<KeyboardLayoutScreen>();
    client->setScreen(screen);
    // The header is itself a button and is the sole one left; it is not part of the tab order,
    // which is empty.
    EXPECT_EQ(screen->buttons, std::vector<Button*>{screen->header.get()});
    EXPECT_TRUE(screen->tabButtons.empty());
    screen->handleButtonPress(*client, buttonId("button.menu_cancel"));
    auto* options = dynamic_cast<OptionsScreen*>(client->getScreen());
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->fromGame);
}

} // namespace
