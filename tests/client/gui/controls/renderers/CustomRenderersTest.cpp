// The custom renderers of UI controls: what each draws from its control's
// place and property bag, and what it decides before drawing.

#include "client/gui/ScreenRenderer.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/renderers/BackgroundRenderer.h"
#include "client/gui/controls/renderers/HoverTextRenderer.h"
#include "client/gui/controls/renderers/InventoryItemRenderer.h"
#include "client/gui/controls/renderers/LivePlayerRenderer.h"
#include "client/gui/controls/renderers/MenuBackgroundRenderer.h"
#include "client/gui/controls/renderers/NameTagRenderer.h"
#include "client/gui/controls/renderers/PaperDollRenderer.h"
#include "client/gui/controls/renderers/ProgressBarRenderer.h"
#include "client/gui/controls/renderers/SplashTextRenderer.h"
#include "client/gui/controls/renderers/SplashTexts.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/model/PlayerModel.h"
#include "support/ItemTestEnvironment.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

// Controls are placed in GUI units and the results are read back as pixels. At GUI scale 2 the 128
// by 64 pixel frame is 64 by 32 units, so a control at x 10 begins at pixel 20.
class CustomRenderersTest : public WidgetTestEnvironment {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    // A client and a frame of kWidth x kHeight pixels at GUI scale 2, filled
    // with `backdrop`.
    void start(const Color& backdrop = Color::WHITE) {
        setGuiScale(2.0f);
        makeClient(kWidth, kHeight);
        useFrame(kWidth, kHeight);
        ScreenRenderer::singleton().fill(0.0f, 0.0f, kWidth, kHeight, backdrop);
    }

    // Makes a bare control with no definition or parent; a renderer sees only this place and
    // whatever the test puts into the property bag.
    static std::shared_ptr<UIControl> control(float x, float y, float width, float height) {
        auto made = std::make_shared<UIControl>();
        made->x = x;
        made->y = y;
        made->width = width;
        made->height = height;
        return made;
    }

    Rgb rgb(const std::vector<uint8_t>& pixels, int x, int y) const {
        const std::array<uint8_t, 4> p = at(pixels, x, y);
        return {p[0], p[1], p[2]};
    }

    // A difference of 2 per channel is allowed for rounding in blending: half of 255 may come out
    // as 127 or 128.
    static bool near(const Rgb& got, const Rgb& want) {
        for (size_t i = 0; i < 3; ++i) {
            if (std::abs(got[i] - want[i]) > 2) {
                return false;
            }
        }
        return true;
    }

    // Pixels are four bytes each, of which the fourth, alpha, is ignored. The i + 3 in the
    // condition keeps the last read inside the buffer.
    static int count(const std::vector<uint8_t>& pixels, const Rgb& want) {
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            n += near({pixels[i], pixels[i + 1], pixels[i + 2]}, want) ? 1 : 0;
        }
        return n;
    }
};

// beginFrame takes the client's frame lock for the frame's drawing, which
// these tests do not run; this gives it back.
struct FrameLock : KubrinClient {
    // Naming the member through FrameLock gives access to a protected function, and the resulting
    // pointer works on any KubrinClient; no FrameLock object is made. Call it once after each
    // beginFrame and on the same thread, since a mutex must be unlocked by the thread that holds
    // it.
    static void release(KubrinClient& client) { (client.*(&FrameLock::getClientMutex))().unlock(); }
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// The empty part of a plain bar; kGreen is the filled part.
constexpr Rgb kGrey{77, 77, 77};
constexpr Rgb kGreen{0, 255, 0};

TEST_F(CustomRenderersTest, ProgressBarsFillTheirShareOfTheControl) {
    // The control spans GUI units x 10..50, y 10..14 (pixels 20..100, 20..28)
    // unless a case moves it; samples are pixels.
    struct Sample {
        int x, y;
        Rgb colour;
    };
    struct Case {
        const char* what;
        // Held as JSON values so that a case can pass a number, a boolean or a text, or leave
        // visible null.
        Json::Value visible, total, current;
        // The tint of a durability bar follows its share: at half, red and green both read 128,
        // while at 999 of 1000 the colour lies within the tolerance of pure green.
        bool durability, round;
        float x;
        std::vector<Sample> samples;
    };
    const Json::Value none;
    // For a quarter, 10 of the 40 units are filled, ending at x 20 or pixel 40, hence green at 39
    // and grey at 41. In the rounded case the end 30.4 is 60.8 in pixels, past the centre of pixel
    // 60, which is therefore green.
    const Case cases[] = {
        {"hidden", none, 4, 1, false, false, 10.0f, {{30, 22, kWhite}}},
        {"a quarter", true, 4, 1, false, false, 10.0f,
         {{30, 22, kGreen}, {39, 22, kGreen}, {41, 22, kGrey}, {99, 27, kGrey}, {101, 22, kWhite},
          {30, 29, kWhite}}},
        {"a total of 0 is empty", true, 0, 3, false, false, 10.0f, {{21, 22, kGrey}, {99, 22, kGrey}}},
        {"booleans count 1 and 0", true, true, true, false, false, 10.0f, {{99, 22, kGreen}}},
        {"a text total is 0", true, "4", 1, false, false, 10.0f, {{21, 22, kGrey}}},
        // Durability: one unit wider and higher, a black edge right and
        // below, the rest shaded by the share.
        {"half durability", true, 2, 1, true, false, 10.0f,
         {{40, 22, {128, 128, 0}}, {80, 22, {32, 64, 0}}, {101, 22, kBlack}, {40, 29, kBlack},
          {103, 22, kWhite}}},
        {"nearly whole durability fills to the end", true, 1000, 999, true, false, 10.0f,
         {{99, 22, kGreen}, {101, 22, kGreen}, {101, 29, kBlack}}},
        // x 10.4: the filled end 30.4 snaps to 30 (pixel 60 grey), while a
        // rounded share of 20 units keeps the fraction (pixel 60 green).
        {"snapped end", true, 2, 1, false, false, 10.4f, {{59, 22, kGreen}, {60, 22, kGrey}}},
        {"rounded end", true, 2, 1, false, true, 10.4f, {{60, 22, kGreen}, {62, 22, kGrey}}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one frame, so the previous bar has to be painted over first.
        ScreenRenderer::singleton().fill(0.0f, 0.0f, kWidth, kHeight, Color::WHITE);
        auto bar = control(c.x, 10.0f, 40.0f, 4.0f);
        PropertyBag& bag = bar->getPropertyBag();
        // A null leaves the property out of the bag altogether, and a bar without it is not drawn.
        if (!c.visible.isNull()) {
            bag.setBool("#progress_bar_visible", c.visible.asBool());
        }
        bag.value["#progress_bar_total_amount"] = c.total;
        bag.value["#progress_bar_current_amount"] = c.current;
        bag.setBool("is_durability", c.durability);
        bag.setBool("round_value", c.round);
        ProgressBarRenderer().render(*client, bar);
        const std::vector<uint8_t> pixels = frame();
        for (const Sample& s : c.samples) {
            EXPECT_TRUE(near(rgb(pixels, s.x, s.y), s.colour))
                << "pixel " << s.x << "," << s.y << " is " << ::testing::PrintToString(rgb(pixels, s.x, s.y));
        }
    }
}

TEST_F(CustomRenderersTest, TheBackgroundDimsTheWholeScreen) {
    start();
    // The control is only 4 by 4 units and sits in one spot, so a full count shows that its place
    // is ignored.
    BackgroundRenderer().render(*client, control(40.0f, 20.0f, 4.0f, 4.0f));
    const std::vector<uint8_t> pixels = frame();
    EXPECT_EQ(count(pixels, {128, 128, 128}), kWidth * kHeight);
}

TEST_F(CustomRenderersTest, TheNameTagIsItsTranslatedNameOnAFaintPlate) {
    // A mid grey backdrop lets the white name and the darker plate both stand out.
    start(Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto tag = control(10.0f, 10.0f, 40.0f, 12.0f);
    tag->getPropertyBag().setString("#playername", "Ada");
    NameTagRenderer renderer;
    // Until the first render the text is the property's name; render replaces it with the value
    // found in the bag.
    EXPECT_EQ(renderer.getText(), "#playername");
    renderer.render(*client, tag);
    EXPECT_EQ(renderer.getText(), "Ada") << "no language is current: the key is its own text";

    const std::vector<uint8_t> pixels = frame();
    // Text sizes are in GUI units, so the edges below are doubled to get pixels.
    const float tw = static_cast<float>(client->getFont()->width("Ada"));
    const float th = static_cast<float>(client->getFont()->wordWrapHeight("Ada", 1000));
    // The plate, in pixels: (30 - 1 - tw/2, 16 - 1 - th/2) to (30 + tw/2, 16 + th/2).
    const int left = static_cast<int>((29.0f - tw / 2.0f) * 2.0f);
    const int top = static_cast<int>((15.0f - th / 2.0f) * 2.0f);
    // The control's centre is (10 + 40 / 2, 10 + 12 / 2), or (30, 16). The plate reaches one unit
    // further on the left and top only: a name 18 units wide would give a left edge at pixel 40
    // and a right edge at pixel 78.
    const int right = static_cast<int>((30.0f + tw / 2.0f) * 2.0f);
    // Three quarters of the backdrop's 128.
    const Rgb plate{96, 96, 96};
    EXPECT_TRUE(near(rgb(pixels, left, top), plate)) << "the plate's first pixel";
    EXPECT_TRUE(near(rgb(pixels, left - 1, top), {128, 128, 128})) << "left of the plate";
    EXPECT_TRUE(near(rgb(pixels, right, top), {128, 128, 128})) << "right of the plate";
    EXPECT_GT(count(pixels, kWhite), 10) << "the name in white";
    EXPECT_EQ(count(pixels, {64, 64, 64}), 0) << "no shadow";

    NameTagRenderer unnamed;
    // A control without the name property leaves the text empty, not at its initial value.
    unnamed.render(*client, control(10.0f, 10.0f, 40.0f, 12.0f));
    EXPECT_EQ(unnamed.getText(), "");
}

TEST_F(CustomRenderersTest, HoverTextStaysOnTheScreen) {
    start();
    // The client is 64 x 32 GUI units.
    const std::string wide(14, 'W');
    struct Case {
        const char* what;
        std::string text;
        int mouseX, mouseY; // pixels
        bool pad;
        float offsetX, offsetY;
        float boxHeight;
    };
    Font& font = *client->getFont();
    // One line of text plus 8 units of padding; the width has 10 units added in the same way.
    const float lines1 = Font::kLineHeight + 8.0f;
    const float width = static_cast<float>(font.width("Ada")) + 10.0f;
    const float wideWidth = static_cast<float>(font.width(wide)) + 10.0f;
    // The pointer at pixel 40 is at unit 20. That leaves 20 units on the left, and 64 - 20 - 5 =
    // 39 on the right after the gap of 5, so a box over 40 fits on neither side and has to be
    // centred.
    ASSERT_GT(wideWidth, 40.0f) << "wider than the room on either side of x 20";
    // Offsets are relative to the pointer in GUI units. At pixel 120 the pointer is at unit 60,
    // and a box starting at 65 would lie outside the 64 units, so it moves to the left side. At
    // pixel 60 down, the box spans from 20 to 20 + lines1, and whatever exceeds 32 is taken off
    // the offset.
    const Case cases[] = {
        {"beside the pointer", "Ada", 20, 30, false, 5.0f, -10.0f, lines1},
        {"left of the pointer at the right edge", "Ada", 120, 30, false, -(5.0f + width), -10.0f, lines1},
        {"centred when left would leave the screen", wide, 40, 30, false, -wideWidth / 2.0f, -10.0f, lines1},
        {"up by the excess at the bottom", "Ada", 20, 60, false, 5.0f, -10.0f - (30.0f + lines1 - 10.0f - 32.0f),
         lines1},
        {"three lines", "A\nB\nC", 20, 2, false, 5.0f, -10.0f, 3.0f * Font::kLineHeight + 8.0f},
        // A game pad follows the focused control, (0, 0) without one.
        {"a game pad ignores the pointer", "Ada", 120, 60, true, 5.0f, -10.0f, lines1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = control(0.0f, 0.0f, 10.0f, 10.0f);
        owner->getPropertyBag().setString("#hover_text", c.text);
        setMode(c.pad ? InputMode::GamePad : InputMode::MouseAndKeyboard);
        client->setMousePosition(c.mouseX, c.mouseY);
        // A new renderer for each case, so that the first update has no earlier layout to compare
        // with.
        HoverTextRenderer hover;
        EXPECT_TRUE(hover.update(*client, owner));
        EXPECT_EQ(hover.getText(), c.text);
        EXPECT_FLOAT_EQ(hover.getOffsetX(), c.offsetX);
        EXPECT_FLOAT_EQ(hover.getOffsetY(), c.offsetY);
        EXPECT_FLOAT_EQ(hover.getBoxHeight(), c.boxHeight);
        // The second update sees the same text and pointer, and so reports no change.
        EXPECT_FALSE(hover.update(*client, owner)) << "nothing changed";
    }

    // The pointer moving or the text changing lays the box out again.
    setMode(InputMode::MouseAndKeyboard);
    auto owner = control(0.0f, 0.0f, 10.0f, 10.0f);
    owner->getPropertyBag().setString("#hover_text", "Ada");
    // The loop ended in game pad mode, where the pointer is ignored; the switch back to the mouse
    // is what makes these moves count.
    client->setMousePosition(20, 30);
    HoverTextRenderer hover;
    ASSERT_TRUE(hover.update(*client, owner));
    // Two pixels are one GUI unit at this scale.
    client->setMousePosition(22, 30);
    EXPECT_TRUE(hover.update(*client, owner));
    owner->getPropertyBag().setString("#hover_text", "Bruno");
    EXPECT_TRUE(hover.update(*client, owner));
    EXPECT_FLOAT_EQ(hover.getBoxWidth(), static_cast<float>(font.width("Bruno")) + 10.0f);

    // Drawn: the white text inside the box at anchor + offset + 5.
    hover.render(*client, owner);
    std::vector<uint8_t> pixels = frame();
    EXPECT_GT(count(pixels, kWhite), 0);
    // The backdrop is white too, so the box shows up as missing white: at least 200 pixels have to
    // be covered.
    EXPECT_LT(count(pixels, kWhite), kWidth * kHeight - 200) << "a box under the text";
    // An empty text draws nothing.
    ScreenRenderer::singleton().fill(0.0f, 0.0f, kWidth, kHeight, Color::WHITE);
    owner->getPropertyBag().setString("#hover_text", "");
    // Going from a text to none is a change like any other, so update still answers true although
    // nothing is drawn afterwards.
    EXPECT_TRUE(hover.update(*client, owner));
    hover.render(*client, owner);
    pixels = frame();
    EXPECT_EQ(count(pixels, kWhite), kWidth * kHeight);
}

TEST_F(CustomRenderersTest, ASplashTextIsChosenOnceAndDrawnYellow) {
    start(Color(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(SplashTextRenderer::countTexts(), 312);
    SplashTextRenderer splash;
    // No text is chosen at construction; -1 stands until the first render picks one.
    EXPECT_EQ(splash.getTextIndex(), -1);
    auto owner = control(0.0f, 0.0f, 64.0f, 32.0f);
    splash.render(*client, owner);
    const int32_t chosen = splash.getTextIndex();
    EXPECT_GE(chosen, 0);
    EXPECT_LT(chosen, 312);
    splash.render(*client, owner);
    // A later render keeps the choice, so the text does not change from frame to frame.
    EXPECT_EQ(splash.getTextIndex(), chosen);
    const std::vector<uint8_t> pixels = frame();
    EXPECT_GT(count(pixels, {255, 255, 0}), 10) << "yellow letters";
}

// The longest text, tilted and pulsing, stays within a quarter of the
// screen's width in GUI units around the control's centre: a pixel width at
// GUI scale 2 would let it run twice as wide, past the screen's edge.
TEST_F(CustomRenderersTest, TheLongestSplashTextFitsItsShareOfTheScreen) {
    start(Color(0.0f, 0.0f, 0.5f, 1.0f));
    int32_t longest = 0;
    // The table ends with a null pointer, which is what stops the loop.
    for (int32_t i = 0; kSplashTexts[i] != nullptr; ++i) {
        // Length is counted in bytes, and on a tie the earlier text is kept.
        if (std::strlen(kSplashTexts[i]) > std::strlen(kSplashTexts[longest])) {
            longest = i;
        }
    }
    // Passing an index fixes the text, so no choice is made at the first render.
    SplashTextRenderer splash(longest);
    splash.render(*client, control(0.0f, 0.0f, 64.0f, 32.0f));
    const std::vector<uint8_t> pixels = frame();
    // The bounds start inverted. If no yellow is found, right stays -1 and the assertion below
    // fails before the edges are compared.
    int left = kWidth;
    int right = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Only nearly pure yellow counts, which leaves out the shadow and the blended edges of
            // letters.
            if (near(rgb(pixels, x, y), {255, 255, 0})) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "yellow letters";
    // A quarter of 64 units, at 1.3 times and pulsing, is about 44 pixels;
    // the tilt and the shadow add a few.
    EXPECT_GE(left, 64 - 24);
    // The control is centred at unit 32, pixel 64. Half of the expected 44 pixels is 22, so 24
    // leaves 2 to spare on either side.
    EXPECT_LE(right, 64 + 24);
}

// Tilted, with its shadow, every text keeps inside its control's rectangle,
// its middle on the rectangle's centre: the start screen places that box
// clear of the Play button.
TEST_F(CustomRenderersTest, EverySplashTextKeepsInsideItsControl) {
    start(Color(0.0f, 0.0f, 0.5f, 1.0f));
    for (int32_t i = 0; kSplashTexts[i] != nullptr; ++i) {
        SCOPED_TRACE(kSplashTexts[i]);
        // Each text gets a freshly filled frame, otherwise letters of the one before would widen
        // the bounds.
        useFrame(kWidth, kHeight);
        ScreenRenderer::singleton().fill(0.0f, 0.0f, kWidth, kHeight, Color(0.0f, 0.0f, 0.5f, 1.0f));
        SplashTextRenderer splash(i);
        // 30 by 14 units at (10, 8): pixels 20 to 80 across, 16 to 44 down.
        splash.render(*client, control(10.0f, 8.0f, 30.0f, 14.0f));
        const std::vector<uint8_t> pixels = frame();
        int32_t left = kWidth;
        int32_t right = -1;
        int32_t top = kHeight;
        int32_t bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = rgb(pixels, x, y);
                // The backdrop has blue near 128 and no red or green, so it fails both tests. The
                // low limit of 60 for red plus green admits the darker shadow as well as the
                // yellow letters.
                if (c[2] < 100 && c[0] + c[1] > 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, 0) << "letters";
        EXPECT_GE(left, 20);
        // Left and top are the first pixels inside the rectangle, right and bottom the first ones
        // outside, hence the strict comparison here.
        EXPECT_LT(right, 80);
        EXPECT_GE(top, 16);
        EXPECT_LT(bottom, 44);
        // Adding 1 measures to the far edge of the last pixel: letters from 20 to 79 would centre
        // on exactly 50. The rectangle's centre is (10 + 15, 8 + 7) units, or pixel (50, 30).
        EXPECT_NEAR((left + right + 1) / 2.0, 50.0, 3.0);
        EXPECT_NEAR((top + bottom + 1) / 2.0, 30.0, 3.0);
    }
}

TEST_F(CustomRenderersTest, ItemIconsChooseTheirBatchByHowTheItemDraws) {
    // The table of cases reads ids through the item pointers, so the items have to be registered
    // before it is built.
    ItemTestEnvironment::registerItems();
    start();
    struct Case {
        const char* what;
        // The item id is in the upper 16 bits and the aux value in the lower: id 5 with aux 2 is 5
        // x 65536 + 2 = 327682. A value of -1 means no item.
        int32_t packed;
        // The key is -1 when there is nothing to draw, for an empty slot and for an id outside the
        // table alike.
        int32_t key;
        const char* texture;
        const char* material;
    };
    const Case cases[] = {
        {"no item", -1, -1, "", ""},
        {"an id past the table", 600 << 16, -1, "", ""},
        {"an item icon", Item::apple->id << 16, 3, "items-opaque.png", "ui_item"},
        {"a block", Tile::stone->id << 16, 1, "terrain-atlas.tga", "ui_item"},
        {"a flat tile icon", (Tile::sapling->id << 16) | 2, 2, "terrain-atlas.tga", "ui_item"},
        {"a glinting item", (Item::appleGold->id << 16) | 1, 3, "items-opaque.png", "ui_item_foil_stencil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = control(10.0f, 10.0f, 16.0f, 16.0f);
        owner->getPropertyBag().setInt("#item_id_aux", c.packed);
        InventoryItemRenderer icon;
        // The first update answers true even without an item, because the place itself is new.
        EXPECT_TRUE(icon.update(*client, owner)) << "a first place";
        EXPECT_EQ(icon.getBatchType(), 1);
        EXPECT_EQ(icon.getBatchKey(), c.key);
        EXPECT_EQ(icon.getTextureName(0), c.texture);
        EXPECT_EQ(icon.getTextureName(1), c.texture);
        EXPECT_EQ(icon.getMaterialName(), c.material);
    }

    // Only a change of the item, its aux value or the control's place asks
    // for the icon again.
    auto owner = control(10.0f, 10.0f, 16.0f, 16.0f);
    PropertyBag& bag = owner->getPropertyBag();
    bag.setInt("#item_id_aux", Tile::sapling->id << 16);
    InventoryItemRenderer icon;
    ASSERT_TRUE(icon.update(*client, owner));
    EXPECT_FALSE(icon.update(*client, owner));
    // Only the aux value differs here, and that alone is enough for a new icon.
    bag.setInt("#item_id_aux", (Tile::sapling->id << 16) | 1);
    EXPECT_TRUE(icon.update(*client, owner));
    owner->y = 12.0f;
    EXPECT_TRUE(icon.update(*client, owner));
    owner->width = 20.0f;
    // The width is not part of the place that is compared, so resizing alone does not ask for the
    // icon again.
    EXPECT_FALSE(icon.update(*client, owner));

    // The glint pass exists only for items that glint.
    InventoryFoilItemRenderer foil;
    // The golden apple glints with aux 1 and not with aux 0, which lets the same item be used for
    // both states.
    bag.setInt("#item_id_aux", (Item::appleGold->id << 16) | 1);
    EXPECT_TRUE(foil.update(*client, owner));
    EXPECT_EQ(foil.getBatchKey(), 0);
    EXPECT_EQ(foil.getMaterialName(), "ui_inventory_item_glint");
    EXPECT_EQ(foil.getTextureName(0), "");
    // The glint has its texture in slot 1 and leaves slot 0 empty, while the icon renderer names
    // the same texture for both.
    EXPECT_EQ(foil.getTextureName(1), "misc/enchanted_item_glint.png");
    bag.setInt("#item_id_aux", Item::appleGold->id << 16);
    // The pass has to be told once more when the glint ends, so that what it drew can go away;
    // after that it stays quiet.
    EXPECT_TRUE(foil.update(*client, owner)) << "the glint went";
    bag.setInt("#item_id_aux", -1);
    EXPECT_FALSE(foil.update(*client, owner)) << "no glint before or after";
    EXPECT_EQ(foil.getBatchKey(), -1);
}

TEST_F(CustomRenderersTest, ThePanoramaClockIsSharedAndRunsAtThirtyAFrameSecond) {
    start();
    MenuBackgroundRenderer first;
    MenuBackgroundRenderer second;
    auto owner = control(0.0f, 0.0f, 64.0f, 32.0f);
    // Two frame starts half a second apart.
    client->beginFrame();
    // The lock has to be given back before beginFrame is called again, since that call takes it
    // anew.
    FrameLock::release(*client);
    // This moves the test's clock by hand; the frame duration is the time between the two frame
    // starts.
    now() += 0.5;
    client->beginFrame();
    FrameLock::release(*client);
    ASSERT_DOUBLE_EQ(client->getFrameDuration(), 0.5);
    // The clock is shared between renderers and may already have been moved by earlier tests, so
    // the checks compare against this value and not against zero.
    const float clock = MenuBackgroundRenderer::getClock();
    first.render(*client, owner);
    // Half a second at 30 per second adds 15.
    EXPECT_FLOAT_EQ(MenuBackgroundRenderer::getClock(), clock + 15.0f);
    MenuBackgroundRenderer later;
    later.render(*client, owner);
    EXPECT_FLOAT_EQ(MenuBackgroundRenderer::getClock(), clock + 30.0f) << "a new screen goes on turning";
    second.render(*client, owner);
    // Each render adds the whole frame duration, whichever renderer draws, so three draws within
    // the same frame add 45.
    EXPECT_FLOAT_EQ(MenuBackgroundRenderer::getClock(), clock + 45.0f);
}

TEST_F(CustomRenderersTest, ThePaperDollTakesTheSkinOfItsFirstDraw) {
    start();
    SkinRepository& skins = *client->getSkinRepository();
    const Skin* slim = nullptr;
    const Skin* wide = nullptr;
    for (const auto& pack : skins.getPacks()) {
        for (const auto& skin : pack->skins) {
            // Custom skins are passed over. Among the others the last slim and the last wide skin
            // found are kept; which ones they are does not matter.
            if (skin->type != Skin::kCustom) {
                (skin->slim == SkinRepository::kSlimArms ? slim : wide) = skin.get();
            }
        }
    }
    ASSERT_NE(slim, nullptr);
    ASSERT_NE(wide, nullptr);
    // The selection has to be made before the first render, because that is when the model is
    // created.
    skins.setSelectedSkin(*slim);
    auto owner = control(20.0f, 4.0f, 24.0f, 24.0f);
    PaperDollRenderer doll;
    EXPECT_EQ(doll.getModel(), nullptr);
    doll.render(*client, owner);
    const PlayerModel* model = doll.getModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->slimArms);
    skins.setSelectedSkin(*wide);
    doll.render(*client, owner);
    // The same pointer means that the model was not rebuilt after the selected skin changed.
    EXPECT_EQ(doll.getModel(), model) << "kept for the renderer's life";
    EXPECT_TRUE(doll.getModel()->slimArms);
    // A renderer made after the change picks up the wide skin, so the earlier choice belongs to
    // the renderer and is not shared.
    PaperDollRenderer newer;
    newer.render(*client, owner);
    ASSERT_NE(newer.getModel(), nullptr);
    EXPECT_FALSE(newer.getModel()->slimArms);
}

TEST_F(CustomRenderersTest, TheLivePlayerLooksAtThePointerAndIsPutBack) {
    start();
    auto owner = control(32.0f, 16.0f, 10.0f, 10.0f);
    LivePlayerRenderer live;
    // Outside a game nothing is drawn.
    live.render(*client, owner);
    // The frame is still entirely white, so a missing player is handled without drawing.
    EXPECT_EQ(count(frame(), kWhite), kWidth * kHeight);

    TestLevel level;
    LocalPlayer player(level, NullPacketSender::shared());
    client->setLocalPlayer(&player);
    // The six angles all differ, so restoring one from another's saved value would show.
    player.yRot = 12.0f;
    player.xRot = -7.0f;
    player.yBodyRot = 3.0f;
    player.yBodyRotO = 2.0f;
    player.yHeadRot = 11.0f;
    player.yHeadRotO = 10.0f;
    setMode(InputMode::MouseAndKeyboard);
    // The pointer is in the corner, well away from the control at (32, 16) units, so there is an
    // offset for the player to look along.
    client->setMousePosition(0, 0);
    live.render(*client, owner);
    // Exact comparison is right here: the angles are expected back as they were, not computed
    // anew.
    EXPECT_EQ(player.yRot, 12.0f);
    EXPECT_EQ(player.xRot, -7.0f);
    EXPECT_EQ(player.yBodyRot, 3.0f);
    EXPECT_EQ(player.yBodyRotO, 2.0f);
    EXPECT_EQ(player.yHeadRot, 11.0f);
    EXPECT_EQ(player.yHeadRotO, 10.0f);
    // The client holds a plain pointer to a player on this function's stack, so it is cleared
    // before player and level go out of scope.
    client->setLocalPlayer(nullptr);
}

} // namespace
