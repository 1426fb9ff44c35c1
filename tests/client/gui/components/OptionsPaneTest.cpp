/*
 * Checks how option rows and scroll containers lay out their children, mostly by comparing
 * positions after setupPositions with sums worked out by hand. An options group stacks its rows,
 * each holding one control as its first child. A packed container stacks its children and hands
 * scrolling to an engine that it rebuilds when the content height changes; the offset found there
 * moves the children at the next layout. Scroll offsets are zero at the top and negative further
 * down. The progress mark and the disabled row are tested at the end.
 */
#include "client/gui/components/OptionsPane.h"
#include "client/gui/components/DisabledOptionsPane.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/ProgressBar.h"
#include "client/gui/components/Slider.h"
#include "client/gui/components/TextBox.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A row of a fixed height that counts its layouts; with `drift` its height
// changes at every layout, and so does the content height.
class Block : public GuiElement {
public:
    explicit Block(int32_t h, bool drift = false) : GuiElement(true, 0, 0, 24, h), drift(drift) {}
    void setupPositions() override {
        ++layouts;
        if (drift) {
            // The counter has already gone up, so the first layout gives 30, the second 20, the
            // third 30 again.
            height = 20 + 10 * (layouts % 2);
        }
    }
    int layouts = 0;
    bool drift;
};

class OptionsPaneTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        setMode(InputMode::Touch);
    }

    // A pane at (20, 30), 200 by 100, with `rows` blocks 30 high.
    std::unique_ptr<PackedScrollContainer> makeContainer(int rows, bool hardEdgesWhenShort = false) {
        // The container gets the fixture's clock, so a test can advance the time between frames
        // itself.
        auto pane =
            std::make_unique<PackedScrollContainer>(hardEdgesWhenShort, false, &WidgetTestEnvironment::clock);
        pane->x = 20;
        pane->y = 30;
        pane->width = 200;
        pane->height = 100;
        for (int i = 0; i < rows; ++i) {
            pane->addChild(std::make_shared<Block>(30));
        }
        return pane;
    }

    const std::shared_ptr<GuiElement>& child(const GuiElementContainer& c, size_t i) const {
        return c.getChildren()[i];
    }
};

TEST_F(OptionsPaneTest, GroupsStackTheirRowsWithCaptionsLeftAndControlsRight) {
    OptionsPane pane(false, false);
    auto group = pane.createOptionsGroup("options.group.game");
    ASSERT_EQ(pane.getChildren().size(), 1u);
    group->x = 10;
    group->y = 40;
    group->width = 300;
    group->setupPositions();
    EXPECT_EQ(group->height, 0);

    // No setupPositions follows these calls, yet the rows are expected in place below, so adding
    // an option has to lay the group out again.
    group->addOption(&Options::Option::viewBobbing, *client);
    group->addOption(&Options::Option::music, *client);
    group->addOption(&Options::Option::difficulty, *client);
    group->addOption(&Options::Option::name, *client);
    group->addOption(&Options::Option::usetouchscreen, *client);
    group->addOptionIf(false, &Options::Option::sound, *client);
    // The option must be hidden before it is added, as the check is made in addOption. With
    // `sound` left out by its condition, five of the seven calls produce a row.
    client->getOptions().hiddenOptions.push_back(&Options::Option::gamma);
    group->addOption(&Options::Option::gamma, *client);
    group->addTextOption(&Options::Option::hidegui, *client, "abc");
    ASSERT_EQ(group->getChildren().size(), 5u);

    struct Want {
        const char* kind;
        int32_t width, height;
    };
    const Want wants[] = {
        {"toggle", 38, 20}, {"slider", 100, 20}, {"steps", 100, 20}, {"text", 100, 18}, {"text", 100, 18}};
    // Rows start 10 below the group's top and lie 3 apart: 50, 73, 96, 119 and 140. The last is 18
    // high, so the cursor ends at 161 and the group is 121 high, including the gap after the last
    // row.
    int32_t cursor = 40 + 10;
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto& row = static_cast<OptionsItem&>(*child(*group, i));
        const GuiElement& control = *child(row, 0);
        EXPECT_EQ(control.width, wants[i].width);
        EXPECT_EQ(control.height, wants[i].height);
        EXPECT_EQ(row.x, 10 + 10);
        EXPECT_EQ(row.width, 300 - 5);
        EXPECT_EQ(row.y, cursor);
        EXPECT_EQ(row.height, control.height);
        // The control ends 15 units before the row's right edge. The toggle, for example, starts
        // at 20 + 295 - 38 - 15 = 262.
        EXPECT_EQ(control.x, row.x + row.width - control.width - 15);
        cursor += row.height + 3;
    }
    EXPECT_EQ(group->height, cursor - 40);
    EXPECT_NE(
        dynamic_cast<OptionButton*>(child(static_cast<GuiElementContainer&>(*child(*group, 0)), 0).get()),
        nullptr);
    const auto& stepped =
        static_cast<Slider&>(*child(static_cast<GuiElementContainer&>(*child(*group, 2)), 0));
    EXPECT_EQ(stepped.getKind(), Slider::SteppedKind);
    const auto* box =
        dynamic_cast<TextBox*>(child(static_cast<GuiElementContainer&>(*child(*group, 4)), 0).get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getId(), -1);
}

TEST_F(OptionsPaneTest, AGroupWithoutRowsDrawsNotEvenItsTitle) {
    OptionsGroup group("options.group.game");
    group.x = 10;
    group.y = 10;
    group.width = 200;
    useFrame(128, 64);
    group.render(*client, -1, -1);
    const std::vector<uint8_t> pixels = frame();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(at(pixels, x, y)[0], 0) << x << "," << y;
        }
    }
}

// A caption wider than the room left of its control wraps there, on two
// lines of the row, instead of running under the control.
TEST_F(OptionsPaneTest, ALongCaptionWrapsLeftOfItsControl) {
    OptionsGroup group("options.group.game");
    group.x = 0;
    group.y = 0;
    group.width = 160;
    group.addOption(&Options::Option::servervisible, *client);
    group.setupPositions();
    auto& row = static_cast<OptionsItem&>(*child(group, 0));
    const GuiElement& control = *child(row, 0);
    useFrame(200, 60);
    row.render(*client, -1, -1);
    const std::vector<uint8_t> pixels = frame();
    int above = 0;
    int below = 0;
    for (int y = row.y; y < row.y + row.height; ++y) {
        for (int x = 0; x < 200; ++x) {
            const auto c = at(pixels, x, y);
            // This grey is the caption's colour. Its pixels are counted by upper and lower half of
            // the row, so text in both halves proves the wrap, and none of them may come near the
            // control.
            if (c[0] == 187 && c[1] == 187 && c[2] == 187) {
                EXPECT_LT(x, control.x - 2) << x << "," << y;
                (y < row.y + row.height / 2 ? above : below) += 1;
            }
        }
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

TEST_F(OptionsPaneTest, TheRowsHighlightReachesItsControlAndItsSelectionComesBack) {
    OptionsGroup group("options.group.game");
    group.addOption(&Options::Option::name, *client);
    auto& row = static_cast<OptionsItem&>(*child(group, 0));
    auto& box = static_cast<TextBox&>(*child(row, 0));
    row.highlighted = true;
    // The flag is only a field; this call hands it on to the control. Selection runs the other
    // way: the row reports itself selected once its text box has the focus.
    row.onHighlightChanged();
    EXPECT_TRUE(box.highlighted);
    EXPECT_FALSE(row.isSelected());
    box.focus(*client);
    EXPECT_TRUE(row.isSelected());
}

TEST_F(OptionsPaneTest, TheContainerStacksItsChildrenAndRebuildsItsEngineAtTheSameFraction) {
    auto pane = makeContainer(10);
    pane->setupPositions();
    ScrollingPane* engine = pane->getPane();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(pane->getContentHeight(), 300);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(child(*pane, i)->y, 30 + 30 * static_cast<int32_t>(i));
        EXPECT_EQ(child(*pane, i)->x, 20);
        EXPECT_EQ(child(*pane, i)->width, 200);
    }
    EXPECT_EQ(engine->getFlags(),
              ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars | ScrollingPane::NoFollowSelection);
    EXPECT_EQ(engine->verticalBar.style, 2);
    pane->setupPositions();
    EXPECT_EQ(pane->getPane(), engine); // nothing changed: no rebuild

    engine->setScrollFraction(0.5f);
    EXPECT_FLOAT_EQ(engine->getContentOffset().y, -100.0f); // (300 / 2 x 2 - 100) x 0.5
    // Scrolling the engine does not move the children; the next layout applies the offset to them.
    pane->setupPositions();
    EXPECT_EQ(child(*pane, 0)->y, 30 - 100);
    pane->addChild(std::make_shared<Block>(30));
    pane->setupPositions();
    // The new row changes the content height and so replaces the engine, which is why it is
    // fetched again and `engine` is no longer used. The fraction survives, not the offset: half of
    // 330 - 100 is 115, where it was 100 before.
    ASSERT_NE(pane->getPane(), nullptr);
    EXPECT_EQ(pane->getContentHeight(), 330);
    EXPECT_FLOAT_EQ(pane->getPane()->getScrollFraction(), 0.5f);
    EXPECT_FLOAT_EQ(pane->getPane()->getContentOffset().y, -(330.0f - 100.0f) * 0.5f);
}

TEST_F(OptionsPaneTest, ShortContentWithHardEdgesCannotBeDraggedPastItsEdges) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        auto pane = makeContainer(2, hard);
        pane->render(*client, -1, -1);
        ASSERT_NE(pane->getPane(), nullptr);
        EXPECT_EQ((pane->getPane()->getFlags() & ScrollingPane::HardEdges) != 0, hard);
        // Each step is one frame: the clock moves on, the pointer moves, and the render takes both
        // in. The content is 60 high in a container of 100, so there is nothing to scroll, and the
        // offset can leave zero only by being pulled past the edge.
        const auto drag = [&](float y, bool down) {
            now() += 0.016;
            setPointer(60.0f, y, down);
            pane->render(*client, -1, -1);
        };
        drag(50.0f, true);
        drag(60.0f, true);
        drag(90.0f, true);
        EXPECT_EQ(pane->getPane()->getContentOffset().y == 0.0f, hard);
    }
}

TEST_F(OptionsPaneTest, ALayoutAfterARebuildEnds) {
    auto pane = std::make_unique<PackedScrollContainer>(false, false, &WidgetTestEnvironment::clock);
    pane->width = 200;
    pane->height = 100;
    auto drifting = std::make_shared<Block>(20, true);
    pane->addChild(drifting);
    pane->addChild(std::make_shared<Block>(20, true));
    // Both blocks go from 20 to 30 and back to 20, so the content height differs at each layout.
    // Repeating until it settled would never end; the container has to stop after one rebuild and
    // one more layout.
    pane->setupPositions();
    EXPECT_EQ(drifting->layouts, 2); // the layout and the one after the rebuild
    EXPECT_NE(pane->getPane(), nullptr);
}

TEST_F(OptionsPaneTest, ScrollIntoViewKeepsFiveUnitsOfMargin) {
    auto pane = makeContainer(10);
    pane->setupPositions();
    struct Case {
        size_t child;
        float offsetBefore;
        float offsetAfter;
    };
    const Case cases[] = {
        {1, 0.0f, 0.0f},   // 30 units inside already
        {3, 0.0f, -25.0f}, // bottom at 150, the container's at 130: 20 + 5
        {0, -60.0f, 0.0f}, // 30 above: pulled down by 65, snapped at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        pane->getPane()->setContentOffset({0.0f, c.offsetBefore, 0.0f}, true);
        // scrollIntoView works from the children's positions, so they must match the new offset
        // first.
        pane->setupPositions();
        pane->scrollIntoView(*child(*pane, c.child));
        EXPECT_FLOAT_EQ(pane->getPane()->getContentOffset().y, c.offsetAfter);
    }
    // The first highlighted child.
    pane->getPane()->setContentOffset({0.0f, 0.0f, 0.0f}, true);
    pane->setupPositions();
    child(*pane, 5)->highlighted = true;
    pane->scrollToSelected();
    // The sixth row ends at 180; less the 100 visible and plus the margin of 5, that is 85.
    EXPECT_FLOAT_EQ(pane->getPane()->getContentOffset().y, -(30.0f * 6.0f - 100.0f + 5.0f));
}

TEST_F(OptionsPaneTest, InGamePadModeEveryLayoutBringsTheNavigatedRowInside) {
    auto pane = makeContainer(10);
    pane->render(*client, -1, -1);
    setMode(InputMode::GamePad);
    child(*pane, 6)->highlighted = true; // 210 to 240 from the top, the container ends at 130
    pane->setupPositions();
    const GuiElement& row = *child(*pane, 6);
    pane->setupPositions();
    // The row is brought in flush with the lower edge, 240 - 130 = 110, without the margin of 5
    // that scrollIntoView adds. The second layout must keep that offset and not add to it.
    EXPECT_LE(row.y + row.height, 30 + 100);
    EXPECT_GE(row.y, 30);
    EXPECT_FLOAT_EQ(pane->getPane()->getContentOffset().y, -(240.0f - 130.0f));
}

TEST_F(OptionsPaneTest, TheProgressMarkMovesEverySixTicks) {
    ProgressBar bar(*client, Color::WHITE);
    EXPECT_EQ(bar.getText(), "O o o o");
    for (int i = 0; i < 5; ++i) {
        bar.tick(*client);
    }
    EXPECT_EQ(bar.getText(), "O o o o");
    bar.tick(*client);
    EXPECT_EQ(bar.getText(), "o O o o");
    // Together with the six ticks above these make 24, one full round of four places.
    for (int i = 0; i < 18; ++i) {
        bar.tick(*client);
    }
    EXPECT_EQ(bar.getText(), "O o o o");
}

TEST_F(OptionsPaneTest, ADisabledRowCentresItsGreyText) {
    DisabledOptionsPane row(*client, "options.unavailable");
    row.x = 10;
    row.y = 20;
    row.width = 200;
    row.height = 30;
    row.setupPositions();
    const auto& label = static_cast<Label&>(*child(row, 0));
    EXPECT_EQ(label.width, 160);
    EXPECT_TRUE(label.centred);
    // For a centred label x is its middle, not its left edge, so it lies at half the row's width.
    EXPECT_EQ(label.x, 10 + 100);
    EXPECT_EQ(label.y, 20 + 15 - 10);
}

} // namespace
