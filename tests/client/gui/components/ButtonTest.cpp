/*
 * Checks the button family, the controller hints and labels, partly through their fields and
 * partly by drawing them and reading pixels. Drawing tests put a coordinate sheet in place of the
 * real texture, so red gives the texel column and green the texel row that a widget picked.
 * Widgets are rendered or sent pointer, button and stick input directly, with the pointer position
 * passed in by the test. The client, input mode, font and GUI scale come from the environment, and
 * each test sets those it needs before it builds or draws the widget that depends on them.
 */
#include "client/gui/components/Button.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/TButton.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rgba = std::array<uint8_t, 4>;

class ButtonTest : public WidgetTestEnvironment {
protected:
    // The topmost row of the region that holds a pixel of exactly that
    // colour, if any.
    std::optional<int> topRowOf(const std::vector<uint8_t>& pixels, Rgba color, int x0, int y0, int x1,
                                int y1) const {
        // Rows are scanned from the top, so the first match is the topmost one. x1 and y1 are
        // exclusive, and an empty region gives no row.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (at(pixels, x, y) == color) {
                    return y;
                }
            }
        }
        return std::nullopt;
    }

    // The three label colours, one for each look. They are matched exactly, so blended pixels do
    // not count.
    static constexpr Rgba kNormal{224, 224, 224, 255};
    static constexpr Rgba kHover{255, 255, 160, 255};
    static constexpr Rgba kDisabled{160, 160, 160, 255};
};

TEST_F(ButtonTest, TheStripsHalvesComeFromBothEndsOfTheSheet) {
    RecordingClient& owner = makeClient();
    putCoordinateSheet("gui/gui.png");
    useFrame(256, 64);
    Button button(1, "Play");
    button.width = 150;
    button.renderBg(owner, -1, -1);
    const std::vector<uint8_t> pixels = frame();
    EXPECT_EQ(at(pixels, 0, 0)[0], 0);
    // A width of 150 splits into halves of 75. The left one shows texels 0 to 74 and the right one
    // ends at texel 199, so it starts at 200 - 75 = 125.
    EXPECT_EQ(at(pixels, 74, 0)[0], 74);
    EXPECT_EQ(at(pixels, 75, 0)[0], 125);
    EXPECT_EQ(at(pixels, 149, 0)[0], 199);
    EXPECT_EQ(at(pixels, 150, 0)[0], 0); // nothing drawn there
    // The normal strip, 20 texels over 24 units.
    EXPECT_EQ(at(pixels, 10, 0)[1], 66);
    // Row 23 samples 23.5 * 20 / 24 = 19.6 texels into the strip, so it shows 66 + 19 = 85.
    EXPECT_EQ(at(pixels, 10, 23)[1], 85);
}

TEST_F(ButtonTest, StripsAndLabelColoursFollowTheState) {
    RecordingClient& owner = makeClient();
    putCoordinateSheet("gui/gui.png");
    // strip is the sheet row expected at the button's top, and labelDrop is how many pixels the
    // label sits below its normal row. A pointerX of 300 lies outside the button.
    struct Case {
        const char* what;
        bool active, pressed, toggle;
        int pointerX;
        int strip;
        Rgba label;
        int labelDrop;
    };
    // The strips are 20 rows apart: 46 inactive, 66 normal, 86 pressed. A plain button looks
    // pressed only while the pointer is over it, whereas a pressed toggle keeps the look wherever
    // the pointer is. The normal case must stay first, because it supplies the row the others are
    // measured against.
    const Case cases[] = {
        {"normal", true, false, false, 10, 66, kNormal, 0},
        {"pressed inside", true, true, false, 10, 86, kHover, 1},
        {"pressed outside", true, true, false, 300, 66, kNormal, 0},
        {"toggle pressed outside", true, true, true, 300, 86, kHover, 1},
        {"inactive", false, false, false, 10, 46, kDisabled, 0},
    };
    std::optional<int> normalRow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFrame(256, 64);
        Button button(1, "Play", c.toggle);
        button.active = c.active;
        button.pressed = c.pressed;
        button.render(owner, c.pointerX, 10);
        const std::vector<uint8_t> pixels = frame();
        EXPECT_EQ(at(pixels, 2, 0)[1], c.strip);
        const std::optional<int> row = topRowOf(pixels, c.label, 80, 0, 120, 24);
        // Stops here when the colour is missing, since the row is dereferenced below.
        ASSERT_TRUE(row.has_value());
        if (!normalRow) {
            normalRow = row;
        }
        EXPECT_EQ(*row, *normalRow + c.labelDrop);
    }
}

TEST_F(ButtonTest, ReleaseKeepsATogglePressed) {
    Button plain(1, "a");
    plain.setPressed(true);
    plain.release();
    EXPECT_FALSE(plain.pressed);
    Button toggle(2, "a", true);
    // togglePressed flips the state and returns the new one. The release in between must not undo
    // it, or the second call would return true again.
    EXPECT_TRUE(toggle.togglePressed());
    toggle.release();
    EXPECT_TRUE(toggle.pressed);
    EXPECT_FALSE(toggle.togglePressed());
    const BlankButton blank(3);
    EXPECT_FALSE(blank.visible);
    EXPECT_TRUE(blank.message.empty());
}

TEST_F(ButtonTest, TouchButtonsAreAtLeast66WideOrTheirTextPlus10) {
    makeFont(4); // every glyph 5 wide
    RecordingClient& owner = makeClient();
    EXPECT_EQ(Touch::TButton(1, "abcd", &owner).width, 66); // 20 wide
    // Fourteen glyphs of 5 make 70, and 10 of padding makes 80. The four-letter label would need
    // only 30, so the minimum of 66 wins.
    const Touch::TButton wide(1, "abcdefghijklmn", &owner); // 70 wide
    EXPECT_EQ(wide.width, 80);
    EXPECT_EQ(wide.height, 26);
    // Without a client the text is not measured, so even the long label gets the minimum width.
    EXPECT_EQ(Touch::TButton(1, "abcdefghijklmn", nullptr).width, 66);
    const Touch::TButton header(1, 30, "abcd", &owner, false);
    EXPECT_EQ(header.x, 30);
    EXPECT_EQ(header.y, 4);
    EXPECT_EQ(header.height, 18);
}

TEST_F(ButtonTest, HeaderButtonsSitByTheScreensEdges) {
    makeFont(4);
    setGuiScale(2.0f);
    RecordingClient& owner = makeClient(854, 480);         // 427 GUI units wide
    Touch::HeaderButton right(1, owner, "abcdefgh", true); // 40 wide
    EXPECT_EQ(right.width, 50);
    // The right edge stays 4 units short of the screen's: 427 - 50 - 4 = 373.
    EXPECT_EQ(right.x, 373);
    // A new message measures the button again and moves it, so that the right edge stays put: 427
    // - 30 - 4 = 393.
    right.setMessage("abcd");
    EXPECT_EQ(right.width, 30);
    EXPECT_EQ(right.x, 393);
    const Touch::HeaderButton left(2, owner, "ab", false);
    EXPECT_EQ(left.x, 4);
    EXPECT_EQ(left.width, 20); // no minimum of 66
}

TEST_F(ButtonTest, TheHeaderIsAnInactiveCentredCaption) {
    const Touch::THeader header(1, "Options");
    EXPECT_FALSE(header.active);
    EXPECT_EQ(header.width, 66);
    EXPECT_EQ(header.height, 26);
    // labelX holds a marker here, not a position.
    EXPECT_EQ(header.labelX, Touch::THeader::kCentred);
}

TEST_F(ButtonTest, ImageButtonsShowTheSecondImageAndShrinkWhilePressed) {
    RecordingClient& owner = makeClient();
    putCoordinateSheet("gui/icons.png");
    ImageDef def;
    def.textureName = "gui/icons.png";
    def.width = 40.0f;
    def.height = 40.0f;
    def.source = {0, 100, 40, 40};
    def.hasSource = true;
    ImageButton button(1, std::string());
    // With true as the second argument the button takes its size from the definition, 40 by 40.
    button.setImageDef(def, true);
    EXPECT_EQ(button.width, 40);
    useFrame(64, 64);
    button.render(owner, -1, -1);
    std::vector<uint8_t> pixels = frame();
    EXPECT_EQ(at(pixels, 0, 20)[0], 0);
    EXPECT_EQ(at(pixels, 39, 20)[0], 39);
    // Pressed with the pointer inside: the image right of the first, 95 %.
    useFrame(64, 64);
    button.pressed = true;
    button.render(owner, 20, 20);
    pixels = frame();
    EXPECT_EQ(at(pixels, 0, 20)[0], 0); // black: shrunk away from the edge
    // At 95 % the 40 units shrink to 38, centred on columns 1 to 38. Column 2 samples (2.5 - 1) /
    // 0.95 = 1.6 texels into the second image, which starts at 40, hence 41. Column 37 likewise
    // gives 40 + 38 = 78.
    EXPECT_NEAR(at(pixels, 2, 20)[0], 41, 1);
    EXPECT_NEAR(at(pixels, 37, 20)[0], 78, 1);
}

TEST_F(ButtonTest, ALargeImageButtonShrinksInTwoFramesAndStays) {
    RecordingClient& owner = makeClient();
    LargeImageButton button(1, std::string());
    EXPECT_EQ(button.width, 72);
    button.pressed = true;
    // Each render moves the scale by one step of 0.025 and stops at 0.95, so the animation's speed
    // depends on the number of frames drawn.
    const float expected[] = {0.975f, 0.95f, 0.95f};
    for (float scale : expected) {
        button.render(owner, 10, 10);
        EXPECT_FLOAT_EQ(button.imageScale, scale);
    }
    button.render(owner, 100, 100); // the pointer left it
    // pressed is still true here. The pointer's position alone makes the scale grow back, again by
    // one step.
    EXPECT_FLOAT_EQ(button.imageScale, 0.975f);
}

TEST_F(ButtonTest, OptionButtonsToggleTheirOptionOrThemselves) {
    RecordingClient& owner = makeClient();
    Options& options = owner.getOptions();
    // A button bound to an option writes through to the client's options, which is why both are
    // checked after the press.
    OptionButton bound(owner, &Options::Option::viewBobbing);
    EXPECT_TRUE(bound.isOn());
    bound.pointerPressed(owner, 5, 5);
    EXPECT_FALSE(bound.isOn());
    EXPECT_FALSE(options.getBooleanValue(&Options::Option::viewBobbing));
    bound.pointerPressed(owner, 100, 100); // outside
    EXPECT_FALSE(bound.isOn());
    EXPECT_TRUE(bound.useSecondImage(false) == bound.isOn());

    OptionButton free(true);
    free.pointerPressed(owner, 5, 5);
    EXPECT_FALSE(free.isOn());
    // The press above switched it off, so this flip switches it on again and the call returns the
    // new state.
    EXPECT_TRUE(free.updateState(options)); // a free button flips here too
    EXPECT_EQ(free.id, OptionButton::kId);

    // "button.menu_ok" only while highlighted.
    free.handleButtonPress(owner, buttonId("button.menu_ok"));
    EXPECT_TRUE(free.isOn());
    free.highlighted = true;
    free.handleButtonPress(owner, buttonId("button.menu_ok"));
    EXPECT_FALSE(free.isOn());
}

TEST_F(ButtonTest, StickLeftSwitchesOffAndRightSwitchesOnInGamePadMode) {
    RecordingClient& owner = makeClient();
    OptionButton toggle(true);
    toggle.highlighted = true;
    // The four values are x and y of stick 1, then x and y of stick 2.
    setSticks(-0.8f, 0.0f, 0.0f, 0.0f);
    toggle.tick(owner); // not in game-pad mode
    EXPECT_TRUE(toggle.isOn());
    setMode(InputMode::GamePad);
    toggle.tick(owner);
    EXPECT_FALSE(toggle.isOn());
    // A direction sets a state and does not flip it. If it flipped, holding the stick left would
    // switch the option back on at this second tick.
    toggle.tick(owner); // left again: already off
    EXPECT_FALSE(toggle.isOn());
    setSticks(0.0f, 0.0f, 0.9f, 0.1f); // stick 1 neutral, stick 2 right
    toggle.tick(owner);
    EXPECT_TRUE(toggle.isOn());
    setSticks(0.0f, 0.9f, 0.0f, 0.0f); // up does nothing
    toggle.tick(owner);
    EXPECT_TRUE(toggle.isOn());
    // Without the highlight the button ignores the stick, even in game-pad mode.
    toggle.highlighted = false;
    setSticks(-0.9f, 0.0f, 0.0f, 0.0f);
    toggle.tick(owner);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(ButtonTest, ControllerHintsDrawOnlyInGamePadMode) {
    RecordingClient& owner = makeClient();
    ControllerButtonRenderer hints(owner);
    EXPECT_EQ(hints.getGlyphRect(9), (ControllerButtonRenderer::GlyphRect{113, 115, 15, 13, 15, 13}));
    EXPECT_EQ(hints.getGlyphRect(7), (ControllerButtonRenderer::GlyphRect{0, 0, 165, 125, 160, 190}));
    // An index without a glyph gives a default rectangle.
    EXPECT_EQ(hints.getGlyphRect(3), ControllerButtonRenderer::GlyphRect{});
    EXPECT_EQ(hints.getLetterColor(0), Color(238.0f / 255.0f, 233.0f / 255.0f, 233.0f / 255.0f, 1.0f));
    useFrame(64, 64);
    hints.renderFrame(2, 2);
    hints.renderButtonHint(2, 30, 0, "Go");
    hints.renderLeftRightHint(30, 2, "Tab");
    const std::vector<uint8_t> empty = frame();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // ASSERT ends the test at the first wrong pixel, which avoids up to 4096 failure
            // messages.
            ASSERT_EQ(at(empty, x, y), (Rgba{0, 0, 0, 255})) << x << "," << y;
        }
    }
    setMode(InputMode::GamePad);
    // The same call that drew nothing above now leaves a mark. The frame was just shown to be
    // black, so the pixel must come from here.
    hints.renderFrame(2, 2);
    EXPECT_NE(at(frame(), 3, 3), (Rgba{0, 0, 0, 255}));
}

TEST_F(ButtonTest, LabelsMeasureTheirTextWithTheirMargins) {
    makeFont(4);
    RecordingClient& owner = makeClient();
    Label label(owner, "abcd", Color::WHITE, 3, 2, 0, false);
    // Four glyphs of 5 plus the horizontal margin of 3. The height is one line of 10 plus the
    // vertical margin of 2.
    EXPECT_EQ(label.width, 20 + 3);
    EXPECT_EQ(label.height, 10 + 2);
    // Changing the text measures the label again at once, without a render.
    label.setTextRaw("abcdefgh");
    EXPECT_EQ(label.width, 40 + 3);
    // The 25 is a fixed width. The nine glyphs need 45, so the text breaks at the space into two
    // lines of 20, and the height grows to 2 * 10 while the width stays.
    Label fixed(owner, "abcd abcd", Color::WHITE, 0, 0, 25, false);
    EXPECT_EQ(fixed.width, 25);
    EXPECT_EQ(fixed.height, 20); // wrapped into two lines
    fixed.pointerPressed(owner, 5, 5);
    EXPECT_TRUE(fixed.pressedInside);
    fixed.pointerReleased(owner, 5, 5);
    EXPECT_FALSE(fixed.pressedInside);
}

} // namespace
