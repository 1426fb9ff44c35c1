/*
 * Exercises one text box at a time through focusing, typing, leaving and drawing, with a real
 * client behind it. Tests build either a free box, which reports its end of editing through a
 * callback, or a box bound to an option, which writes its text into that option. Text counts only
 * while the box is being edited, so a test focuses the box before it types and reads results after
 * the box has been left. The shared state is the fixture's client, its options and the list of
 * reported ids; drawing tests also start a frame before they render and read pixels afterwards.
 */
#include "client/gui/components/TextBox.h"
#include "client/gui/components/TButton.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The base SetUp runs first, then the client is made, then touch input is chosen. A test that
// replaces the client has to build its boxes afterwards, since each box is constructed from the
// current one.
class TextBoxTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        setMode(InputMode::Touch);
    }

    // A free box at (10, 10), 100 by 18, whose callback writes down its id.
    std::unique_ptr<TextBox> makeFree(int32_t maxLength = 16, std::string allowed = "") {
        // The callback captures the fixture, so a box must not be used after the fixture is gone.
        // The 7 is the id that the callback hands back, and the clock is the environment's, so a
        // test can decide what time the box sees. The height is not set here; the box brings its
        // own 18.
        auto box = std::make_unique<TextBox>(
            *client, "options.name", maxLength, std::move(allowed),
            [this](int32_t id) { endedIds.push_back(id); }, 7, &WidgetTestEnvironment::clock);
        box->x = 10;
        box->y = 10;
        box->width = 100;
        return box;
    }

    void type(TextBox& box, const std::string& text, bool provisional = false) {
        box.handleTextChar(*client, text, provisional);
    }

    bool keyboardShown() const { return images->isKeyboardVisible(); }

    // Ids in the order in which boxes ended editing. Comparing the whole list with {7} also proves
    // that the callback ran exactly once.
    std::vector<int32_t> endedIds;
};

// The box covers x 10 to 110 and y 10 to 28. Pressing at (5, 5) and releasing inside does nothing,
// nor does pressing inside and releasing at x 200; both ends of the gesture must hit the box.
TEST_F(TextBoxTest, APressAndReleaseInsideFocusesAndShowsTheKeyboard) {
    auto box = makeFree();
    EXPECT_EQ(box->height, 18);
    box->pointerPressed(*client, 5, 5);
    box->pointerReleased(*client, 20, 15);
    EXPECT_FALSE(box->isEditing());
    box->pointerPressed(*client, 20, 15);
    box->pointerReleased(*client, 200, 15);
    EXPECT_FALSE(box->isEditing());
    box->pointerPressed(*client, 20, 15);
    box->pointerReleased(*client, 30, 20);
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(keyboardShown());

    // "button.menu_ok" ends editing; highlighted, it starts it again.
    box->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(keyboardShown());
    EXPECT_EQ(endedIds, std::vector<int32_t>{7});
    // Without the highlight the same button is ignored, so a box that is neither edited nor
    // highlighted does not grab the keyboard.
    box->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_FALSE(box->isEditing());
    box->highlighted = true;
    box->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_TRUE(box->isEditing());
    // The result tells the caller whether the box used up the back press: true while it was
    // editing, false once there was nothing left to end.
    EXPECT_TRUE(box->handleBack(*client, false));
    EXPECT_FALSE(box->handleBack(*client, false)); // no longer editing: not consumed
}

TEST_F(TextBoxTest, TypingCountsCodePointsAndFiltersOneByteCharacters) {
    struct Case {
        const char* what;
        int32_t maxLength;
        std::string allowed;
        std::vector<std::string> typed;
        std::string want;
    };
    // The NUL is built with std::string(1, '\0') because a literal would end at it and give an
    // empty string. In the same row "\nx" adds nothing at all, its x included. In the last row
    // four two-byte characters meet a limit of 3: three stay, which is six bytes, and the "a"
    // after them is refused too.
    const Case cases[] = {
        {"plain", 16, "", {"a", "b", "c"}, "abc"},
        {"NUL and newlines are ignored", 16, "", {"a", std::string(1, '\0'), "\n", "\nx", "b"}, "ab"},
        {"backspace removes one code point", 16, "", {"a", "\xC3\xA9", "\b"}, "a"},
        {"backspace on nothing", 16, "", {"\b", "\b", "z"}, "z"},
        {"the allowed set", 16, "abc", {"a", "d", "c", "D"}, "ac"},
        {"multi-byte always passes", 16, "abc", {"\xC3\xA9", "\xE2\x82\xAC", "x"}, "\xC3\xA9\xE2\x82\xAC"},
        {"section sign and delete byte", 16, "", {"\xA7", "\x7F", "q"}, "q"},
        {"Return's carriage return and other control characters", 16, "", {"a", "\r", "\t", "\x1B", "b"}, "ab"},
        {"a carriage return in the seed's set", 16, "12\r", {"1", "\r", "2"}, "12"},
        {"the limit counts code points",
         3,
         "",
         {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9", "\xC3\xA9", "a"},
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = makeFree(c.maxLength, c.allowed);
        // Had this letter been taken, the plain case would read "aabc" instead of "abc".
        type(*box, "a"); // not editing: ignored
        box->focus(*client);
        for (const std::string& t : c.typed) {
            type(*box, t);
        }
        EXPECT_EQ(box->getText(), c.want);
    }

    // The limit again with one-byte characters: of twenty only the first sixteen stay.
    auto box = makeFree(16);
    box->focus(*client);
    for (int i = 0; i < 20; ++i) {
        type(*box, "x");
    }
    EXPECT_EQ(box->getText(), std::string(16, 'x'));
}

// The text goes from "k" to k plus the first kana, then k plus the second, then k plus the third,
// each replacing the one before. The third arrives as not provisional, so it stays and the "z" is
// added after it.
TEST_F(TextBoxTest, AProvisionalCharacterIsReplacedByTheNext) {
    auto box = makeFree();
    box->focus(*client);
    type(*box, "k");
    type(*box, "\xE3\x81\x8B", true); // composing
    type(*box, "\xE3\x81\x8C", true);
    type(*box, "\xE3\x81\x8D", false); // committed
    type(*box, "z");
    EXPECT_EQ(box->getText(), "k\xE3\x81\x8Dz");
}

TEST_F(TextBoxTest, ThePlatformsTextIsFilteredButNotCut) {
    auto box = makeFree(2, "ab");
    box->setTextboxText("abc");
    EXPECT_EQ(box->getText(), ""); // not editing
    box->focus(*client);
    // The whole string replaces the text. With "ab" allowed, "c", U+00E9 and "!" drop out and five
    // characters remain although the limit is 2. Typing differs here: a typed U+00E9 passes the
    // same kind of filter.
    box->setTextboxText("abcab\xC3\xA9\xE2\x82\xAC!");
    EXPECT_EQ(box->getText(), "abab\xE2\x82\xAC"); // U+00E9 is below 256 and not allowed

    auto open = makeFree(2);
    open->focus(*client);
    open->setTextboxText("whatever it is");
    EXPECT_EQ(open->getText(), "whatever it is");
    // An empty allowed set still drops control characters and the delete byte, and the earlier
    // text is replaced, not extended.
    open->setTextboxText("Trail 84\r\n\x7F");
    EXPECT_EQ(open->getText(), "Trail 84");
}

TEST_F(TextBoxTest, EveryWayOutWritesTheBoundOptionAndReadsItBack) {
    Options& options = client->getOptions();
    struct Case {
        const char* what;
        std::function<void(TextBox&)> leave;
    };
    const Case cases[] = {
        {"back", [&](TextBox& box) { EXPECT_TRUE(box.handleBack(*client, false)); }},
        {"cancel", [&](TextBox& box) { box.handleButtonPress(*client, buttonId("button.menu_cancel")); }},
        {"ok", [&](TextBox& box) { box.handleButtonPress(*client, buttonId("button.menu_ok")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from "Tova" again, because the round before left "Toe" in the option.
        // Two backspaces give "To", and the "e" makes it "Toe".
        options.setString(&Options::Option::name, "Tova");
        TextBox box(*client, &Options::Option::name, "options.name", "");
        EXPECT_EQ(box.getText(), "Tova");
        EXPECT_EQ(box.getId(), -1);
        box.focus(*client);
        type(box, "\b");
        type(box, "\b");
        type(box, "e");
        c.leave(box);
        EXPECT_FALSE(box.isEditing());
        EXPECT_EQ(options.getStringValue(&Options::Option::name), "Toe");
    }
    // The option's own correction shows in the box.
    TextBox box(*client, &Options::Option::name, "options.name", "");
    // "Rowan" was never typed, so it can only reach the box by being read back from the option
    // after the write.
    box.focus(*client);
    type(box, "!");
    box.handleBack(*client, false);
    EXPECT_EQ(box.getText(), "Rowan");
}

TEST_F(TextBoxTest, AnOptionThatCannotBeChangedEndsEditingSilently) {
    Options& options = client->getOptions();
    // The client's own condition (the signed-in profile holds the name)
    // goes: the test's decides.
    options.removeFirstModifyCondition();
    // The name has to be changeable at this point; otherwise the later refusal could come from
    // some condition other than the one added below.
    ASSERT_TRUE(options.canModify(&Options::Option::name));
    bool modifiable = true;
    options.addNameModifyCondition(this, [&] { return modifiable; });
    options.setString(&Options::Option::name, "Tova");
    TextBox box(*client, &Options::Option::name, "options.name", "");
    box.focus(*client);
    type(box, "z");
    // The condition is looked at on each tick. While it holds, a tick changes nothing; once it
    // fails, the next tick ends editing, hides the keyboard, makes the box inactive and discards
    // the typed "z".
    box.tick(*client);
    EXPECT_TRUE(box.isEditing());
    EXPECT_TRUE(box.active);
    modifiable = false;
    box.tick(*client);
    EXPECT_FALSE(box.isEditing());
    EXPECT_FALSE(box.active);
    EXPECT_FALSE(keyboardShown());
    EXPECT_EQ(options.getStringValue(&Options::Option::name), "Tova"); // nothing written
    // The condition refers to a local variable, so the registration made under this key is dropped
    // before that variable goes away.
    options.removeListeners(this);
}

TEST_F(TextBoxTest, TheFocusedViewsDoneButtonEndsEditing) {
    auto box = makeFree();
    client->setKeyboardHeight(100);
    box->focus(*client);
    useFrame(kSize, kSize);
    // A focused frame is drawn before the button's place is read and used for the presses below.
    box->renderFocused(*client, -1, -1);
    Touch::TButton& done = box->getDoneButton();
    EXPECT_EQ(done.y, 120);
    EXPECT_EQ(done.x + done.width, screen->width);

    box->focusedPointerPressed(*client, done.x + 2, done.y + 2);
    EXPECT_TRUE(done.pressed);
    // Releasing elsewhere clears the button's pressed state but leaves editing on; only a press
    // and a release both on the button end it.
    box->focusedPointerReleased(*client, 0, 0); // let go elsewhere
    EXPECT_FALSE(done.pressed);
    EXPECT_TRUE(box->isEditing());
    box->focusedPointerPressed(*client, done.x + 2, done.y + 2);
    box->focusedPointerReleased(*client, done.x + 3, done.y + 3);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(endedIds, std::vector<int32_t>{7});
}

// A screen draws the focused view of each of its boxes while one is edited:
// another box drawn after the edited one must not cover it.
TEST_F(TextBoxTest, OnlyTheBoxBeingEditedDrawsItsFocusedView) {
    auto box = makeFree();
    const auto drawn = [&] {
        useFrame(kSize, kSize);
        box->renderFocused(*client, -1, -1);
        const std::vector<uint8_t> pixels = frame();
        // Four bytes make a pixel. One colour channel above 128 anywhere counts as something
        // drawn, and alpha is not looked at.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            if (pixels[i] > 128 || pixels[i + 1] > 128 || pixels[i + 2] > 128) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(drawn());
    box->focus(*client);
    EXPECT_TRUE(drawn());
    box->loseFocus(*client);
    EXPECT_FALSE(drawn());
}

TEST_F(TextBoxTest, TheCaretShowsDuringOddSeconds) {
    // The client is rebuilt after the font is made, and the box after the client, so that the box
    // draws with this font.
    client.reset();
    makeFont(5);
    makeClient();
    auto box = makeFree();
    box->focus(*client);
    type(*box, "ab");
    // Ink of the text line right of "ab" (two 6-unit glyphs from x 10).
    const auto caretInk = [&](double seconds) {
        // The clock is set before drawing. Second 1000 is even and hides the caret, second 1001 is
        // odd and shows it.
        now() = seconds;
        useFrame(kSize, kSize);
        box->renderFocused(*client, -1, -1);
        const std::vector<uint8_t> pixels = frame();
        int ink = 0;
        // An 8 by 8 window starting at x 22, which is 10 + 2 * 6, so the ink of the two letters
        // stays out of the count.
        for (int y = 25; y < 33; ++y) {
            for (int x = 22; x < 30; ++x) {
                ink += at(pixels, x, y)[0] > 128 ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(caretInk(1000.5), 0);
    EXPECT_GT(caretInk(1001.5), 0);
}

} // namespace
