/*
 * Pins down where the on-screen controls lie in pixels for known screen sizes, and how the factory
 * hands those places out. A layout sets the options and then resizes the client, which recomputes
 * the rectangles. Bindings are fetched by name as functions and called to read the value of that
 * moment. Expected rectangles are written as left, right, top, bottom. What the layout depends on,
 * such as the player's game type, has to be set before the resize.
 */
#include "client/input/KubrinBindingFactory.h"

#include "client/Options.h"
#include "client/gui/Gui.h"
#include "support/InputClient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Area = KubrinBindingFactory::Area;

// A 1920 by 1080 screen at GUI scale 3 with the control scale held at 3
// (pad scale 0): cells of 48 pixels.
class KubrinBindingFactoryTest : public InputClientTest {
protected:
    // The options are written before setSize because the layout uses them.
    void layout(int32_t width = 1920, int32_t height = 1080, bool leftHanded = false) {
        client->getOptions().dpadScale = 0.0f;
        client->getOptions().leftHanded = leftHanded;
        client->setSize(width, height, 3.0f);
        // The expected numbers assume this scale: a cell of 16 units is 16 * 3 = 48 pixels. A
        // failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_FLOAT_EQ(client->getTouchScale(), 3.0f);
    }
    KubrinBindingFactory& factory() { return input().getBindingFactory(); }
    RectangleArea area(const std::string& name) { return factory().getAreaBinding(name)(); }
    // The hot bar's slots are 10 GUI units each plus 4.
    float slotsWidth() { return (10.0f * static_cast<float>(client->getGui()->slotCount) + 4.0f) * 3.0f; }
};

void expectArea(const RectangleArea& actual, const RectangleArea& expected, const std::string& name) {
    EXPECT_NEAR(actual.x0, expected.x0, 1e-3) << name;
    EXPECT_NEAR(actual.x1, expected.x1, 1e-3) << name;
    EXPECT_NEAR(actual.y0, expected.y0, 1e-3) << name;
    EXPECT_NEAR(actual.y1, expected.y1, 1e-3) << name;
}

TEST_F(KubrinBindingFactoryTest, SurvivalLayoutAt1920By1080) {
    layout();
    struct Case {
        const char* name;
        RectangleArea expected;
    };
    // The pad starts 8 pixels from the left and ends 8 above the bottom, with columns at 8, 56 and
    // 104 and rows at 928, 976 and 1024. The flight height strip is its middle column over all
    // three rows. A paddle's border adds 48 pixels on every side, so 944 to 1040 becomes 896 to
    // 1088, past the screen's 1080 without clipping. Empty braces stand for an empty rectangle,
    // which an unknown name also gives.
    const Case cases[] = {
        {"area.toolbar_bounds", {0.0f, 964.0f + slotsWidth(), 1005.0f, 1080.0f}},
        {"binding.area.turn_interact", {0.0f, 1920.0f, 0.0f, 1005.0f}},
        {"binding.area.gui_passthrough", {0.0f, 1920.0f, 0.0f, 1080.0f}},
        {"binding.area.changing_flight_height", {56.0f, 104.0f, 928.0f, 1072.0f}},
        {"binding.area.move_up_left", {8.0f, 56.0f, 928.0f, 976.0f}},
        {"binding.area.move_up", {56.0f, 104.0f, 928.0f, 976.0f}},
        {"binding.area.move_up_right", {104.0f, 152.0f, 928.0f, 976.0f}},
        {"binding.area.move_left", {8.0f, 56.0f, 976.0f, 1024.0f}},
        {"binding.area.jump", {56.0f, 104.0f, 976.0f, 1024.0f}},
        {"binding.area.move_right", {104.0f, 152.0f, 976.0f, 1024.0f}},
        {"binding.area.move_down", {56.0f, 104.0f, 1024.0f, 1072.0f}},
        {"binding.area.pause", {960.0f, 990.0f, 4.0f, 34.0f}},
        {"binding.area.chat", {926.0f, 956.0f, 4.0f, 34.0f}},
        {"binding.area.sneak", {1868.0f, 1916.0f, 1028.0f, 1076.0f}},
        {"binding.area.player_effects", {958.0f, 990.0f, 62.0f, 214.0f}},
        {"binding.area.paddle_left", {144.0f, 240.0f, 944.0f, 1040.0f}},
        {"binding.area.paddle_right", {1680.0f, 1776.0f, 944.0f, 1040.0f}},
        {"binding.area.paddle_left_border", {96.0f, 288.0f, 896.0f, 1088.0f}},
        {"binding.area.paddle_right_border", {1632.0f, 1824.0f, 896.0f, 1088.0f}},
        {"binding.area.debug", {}},
        {"binding.area.mobeffects", {}},
        {"binding.area.unknown", {}},
    };
    for (const Case& c : cases) {
        expectArea(area(c.name), c.expected, c.name);
    }
    EXPECT_EQ(factory().getPointBinding("binding.point.interact")(), (ScreenPoint{960.0f, 978.0f}));
    EXPECT_EQ(factory().getPointBinding("binding.point.other")(), ScreenPoint{});
}

TEST_F(KubrinBindingFactoryTest, CreativeMovesThePauseAndChatButtonsRightAtTheNextLayoutOnly) {
    // The player enters creative mode before the layout, which chooses the places by game type.
    // Pause then ends 4 pixels from the right edge, 1920 - 4 = 1916.
    LocalPlayer& player = enterGame(1);
    layout();
    expectArea(area("binding.area.pause"), {1886.0f, 1916.0f, 4.0f, 34.0f}, "pause");
    expectArea(area("binding.area.chat"), {1852.0f, 1882.0f, 4.0f, 34.0f}, "chat");
    expectArea(area("binding.area.player_effects"), {1884.0f, 1916.0f, 62.0f, 214.0f}, "effects");

    // Changing the game type moves nothing by itself; the stored rectangles last until the next
    // layout, even one at the same size.
    player.gameType = 0;
    expectArea(area("binding.area.pause"), {1886.0f, 1916.0f, 4.0f, 34.0f}, "pause kept");
    layout();
    expectArea(area("binding.area.pause"), {960.0f, 990.0f, 4.0f, 34.0f}, "pause");
}

TEST_F(KubrinBindingFactoryTest, LeftHandedMirrorsPadSneakToolbarAndEffects) {
    layout(1920, 1080, true);
    // The pad moves across as a block and is not flipped: it spans 1768 to 1912, 8 pixels from the
    // right edge, and up-left is still its leftmost cell.
    expectArea(area("binding.area.move_up_left"), {1768.0f, 1816.0f, 928.0f, 976.0f}, "up left");
    expectArea(area("binding.area.move_right"), {1864.0f, 1912.0f, 976.0f, 1024.0f}, "right");
    expectArea(area("binding.area.sneak"), {4.0f, 52.0f, 1028.0f, 1076.0f}, "sneak");
    expectArea(area("area.toolbar_bounds"), {962.0f - slotsWidth(), 1920.0f, 1005.0f, 1080.0f}, "toolbar");
    expectArea(area("binding.area.player_effects"), {8.0f, 40.0f, 62.0f, 214.0f}, "effects");
    expectArea(area("binding.area.pause"), {960.0f, 990.0f, 4.0f, 34.0f}, "pause");
}

TEST_F(KubrinBindingFactoryTest, PortraitRaisesThePadBy72Pixels) {
    layout(1080, 1920);
    // Placed as in landscape, the top row would start at 1920 - 152 = 1768; raised by 72 it starts
    // at 1696.
    expectArea(area("binding.area.move_up"), {56.0f, 104.0f, 1696.0f, 1744.0f}, "up");
    expectArea(area("binding.area.changing_flight_height"), {56.0f, 104.0f, 1696.0f, 1840.0f}, "height");
    // The sneak cell stays in the corner.
    expectArea(area("binding.area.sneak"), {1028.0f, 1076.0f, 1868.0f, 1916.0f}, "sneak");
}

TEST_F(KubrinBindingFactoryTest, HandedOutAreasReadTheCurrentValues) {
    // Before any layout everything is empty.
    KubrinBindingFactory fresh(input());
    EXPECT_EQ(fresh.getAreaBinding("binding.area.jump")(), RectangleArea{});
    EXPECT_EQ(fresh.getPointBinding("binding.point.interact")(), ScreenPoint{});

    // Both functions are fetched before the layout and the setArea call. That they return the new
    // values shows they read the factory when called and hold no copy, so a binding can be kept
    // across resizes.
    const auto jump = factory().getAreaBinding("binding.area.jump");
    const auto effects = factory().getAreaBinding("binding.area.mobeffects");
    layout();
    expectArea(jump(), {56.0f, 104.0f, 976.0f, 1024.0f}, "jump");
    factory().setArea(Area::MobEffects, {1.0f, 2.0f, 3.0f, 4.0f});
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(effects(), (RectangleArea{1.0f, 2.0f, 3.0f, 4.0f}));
    // A layout leaves the effect icons' rectangle alone.
    layout();
    EXPECT_EQ(effects(), (RectangleArea{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST_F(KubrinBindingFactoryTest, UnknownFlagsAndTextsAreFalseAndEmpty) {
    EXPECT_TRUE(factory().getBoolBinding("binding.bool.true")());
    EXPECT_FALSE(factory().getBoolBinding("binding.bool.unknown")());
    EXPECT_EQ(factory().getStringBinding("binding.string.unknown")(), "");
    // Compares the two flags with each other, so it holds whether or not the player is sneaking.
    EXPECT_NE(factory().getBoolBinding("binding.bool.sneaking")(),
              factory().getBoolBinding("binding.bool.not_sneaking")());
}

} // namespace
