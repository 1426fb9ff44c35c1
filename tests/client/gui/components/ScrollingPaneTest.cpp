/*
 * Plays pointer, stick-mode and clock input into a ScrollingPane frame by frame and checks its
 * layout, drawing, dragging, flinging, selection and scroll bars. The fixture's frame() moves the
 * simulated clock, places the pointer and then renders, and the pane works out presses, drags and
 * taps while rendering, so a gesture is written as a run of frame() calls. The clock is shared
 * state: the pane was given it at construction, and holds, flings and late releases depend on the
 * milliseconds passed to frame(). RecordingPane keeps what the pane passes to its overridable
 * methods, and also opens the release and deceleration steps so that a fling can be advanced by
 * hand.
 */
#include "client/gui/components/ScrollingPane.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A pane that writes down what it hands to its subclasses.
class RecordingPane : public ScrollingPane {
public:
    using ScrollingPane::ScrollingPane;

    void renderBatch(std::vector<GridItem>& items, float value, float scrollX, float scrollY) override {
        // Copied before the base runs, because the base receives the list by non-const reference
        // and could change it. The assignment replaces the previous frame's list, so batch
        // describes the latest call.
        batch = items;
        ScrollingPane::renderBatch(items, value, scrollX, scrollY);
    }
    bool onSelect(int32_t index, bool requested) override {
        // Both selecting and deselecting requests land here, told apart by the bool. Returning the
        // request unchanged means this subclass turns nothing down.
        selects.push_back({index, requested});
        return requested;
    }
    void refreshItems() override { ++refreshes; }
    void onDragStarted() override { ++dragsStarted; }
    void onDecelerationStarted() override { ++flings; }

    using ScrollingPane::_release;
    using ScrollingPane::_stepDeceleration;
    // Lets a test place its next step an exact number of milliseconds after the pane's last one,
    // whatever the clock says.
    int64_t stepTime() const { return lastStepTime; }

    std::vector<GridItem> batch;
    std::vector<std::pair<int32_t, bool>> selects;
    int refreshes = 0;
    int dragsStarted = 0;
    int flings = 0;
};

class ScrollingPaneTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        // Touch is the starting point for the tests; those about the game pad or the mouse switch
        // the mode themselves.
        setMode(InputMode::Touch);
    }

    // 4 columns of 20 by 20 cells in a 80 by 60 area at (10, 10): three rows
    // show, 10 rows of content.
    std::unique_ptr<RecordingPane> makePane(uint32_t flags = ScrollingPane::LockHorizontal,
                                            int32_t count = 40) {
        // The zero column count leaves the pane to derive 80 / 20 = 4 columns, and the empty last
        // rectangle makes the item rectangle serve as the cell size.
        return std::make_unique<RecordingPane>(flags, IntRect{10, 10, 80, 60}, IntRect{0, 0, 20, 20}, 0,
                                               count, IntRect{}, &WidgetTestEnvironment::clock);
    }

    // Rounds instead of truncating, since repeated additions of 0.016 in a double can end just
    // below a whole millisecond.
    static int64_t nowMs() { return std::llround(now() * 1000.0); }

    // One frame with the pointer there, `ms` milliseconds after the last.
    void frame(ScrollingPane& pane, float x, float y, bool down, double ms = 16.0) {
        // Clock and pointer have to be set before the render call, which is where the pane reads
        // them. A value of 0 for ms gives two frames at the same instant.
        now() += ms / 1000.0;
        setPointer(x, y, down);
        pane.renderItems(0.0f, *client);
    }
};

TEST_F(ScrollingPaneTest, ColumnsRowsAndCellsFollowTheArea) {
    struct Case {
        int32_t columns, count, cellWidth;
        int32_t wantColumns, wantRows;
    };
    // A column count of zero or less is derived from the width, with a minimum of one: a 200-wide
    // cell fits 80 / 200 = 0 times and still gives 1 column. Rows round up, so 41 items in 4
    // columns need 11 rows and 7 items in 3 columns need 3.
    const Case cases[] = {
        {0, 40, 20, 4, 10}, {0, 41, 20, 4, 11}, {-3, 5, 200, 1, 5}, {3, 7, 20, 3, 3}, {0, 1, 20, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns * 1000 + c.count);
        ScrollingPane pane(0, {10, 10, 80, 60}, {0, 0, c.cellWidth, 20}, c.columns, c.count);
        EXPECT_EQ(pane.getColumns(), c.wantColumns);
        EXPECT_EQ(pane.getRows(), c.wantRows);
    }
    // A cell rectangle at least 1 wide wins over the item rectangle.
    ScrollingPane custom(0, {0, 0, 80, 60}, {0, 0, 20, 20}, 0, 10, {0, 0, 40, 30});
    EXPECT_EQ(custom.getColumns(), 2);
    // With cells of 40 by 30, x 45 is column 1 and y 35 is row 1, so the index is 1 x 2 + 1 = 3.
    EXPECT_EQ(custom.cellAt(45.0f, 35.0f, false).index, 3);

    auto pane = makePane();
    // The last argument says that the position is in screen coordinates, so the area's corner is
    // taken off first: (55, 35) becomes (45, 25). That is column 45 / 20 = 2.25 and row 1, hence
    // index 1 x 4 + 2 = 6. With false the position already counts from the area's corner.
    const ScrollingPane::CellHit hit = pane->cellAt(10.0f + 45.0f, 10.0f + 25.0f, true);
    EXPECT_EQ(hit.column, 2);
    EXPECT_EQ(hit.row, 1);
    EXPECT_EQ(hit.index, 6);
    EXPECT_FLOAT_EQ(hit.columnPosition, 2.25f);
    pane->setContentOffset({0.0f, -30.0f, 0.0f}, true);
    EXPECT_EQ(pane->cellAt(5.0f, 5.0f, false).index, 4); // y 35 is row 1
    GridItem item;
    EXPECT_TRUE(pane->gridItemAt(4, item));
    // Area top, content offset and row top add up to 0, which leaves the 0.5 that gridItemAt puts
    // on top.
    EXPECT_FLOAT_EQ(item.y, 10.0f - 30.0f + 20.0f + 0.5f);
    EXPECT_FALSE(pane->gridItemAt(0, item)); // scrolled out above
    // Row 9 starts at 180 in the content, which is 150 below the area's top after the scroll and
    // so past its height of 60.
    EXPECT_FALSE(pane->gridItemAt(39, item));
}

TEST_F(ScrollingPaneTest, WrappingPanesFoldPositionsIntoTheContent) {
    ScrollingPane pane(ScrollingPane::WrapColumns | ScrollingPane::WrapRows, {0, 0, 80, 60}, {0, 0, 20, 20},
                       4, 8);
    // The content is 80 by 40 here, 4 columns by 2 rows, so x 85 folds to 5 and y 65 folds to 25.
    EXPECT_EQ(pane.cellAt(85.0f, 65.0f, false).index, 4); // x 5 of column 0, y 25 of row 1
    // Negative positions fold upwards: -5 becomes 75 across and 35 down, which is column 3 of row
    // 1. A plain remainder would stay negative and give no valid cell.
    EXPECT_EQ(pane.cellAt(-5.0f, -5.0f, false).index, 7);
}

TEST_F(ScrollingPaneTest, AFrameDrawsTheVisibleCellsInRowOrderAndRefreshesOnlyWhenDirty) {
    auto pane = makePane(ScrollingPane::LockHorizontal, 10);
    frame(*pane, 0, 0, false);
    EXPECT_EQ(pane->refreshes, 1);
    ASSERT_EQ(pane->batch.size(), 10u); // three rows, the third holds two
    for (size_t i = 0; i < pane->batch.size(); ++i) {
        EXPECT_EQ(pane->batch[i].index, static_cast<int32_t>(i));
    }
    // Item 5 is column 1 of row 1, so it lies one cell right of and one cell below the area's
    // corner at (10, 10).
    EXPECT_EQ(pane->batch[5].ix, 10 + 20);
    EXPECT_EQ(pane->batch[5].iy, 10 + 20);
    EXPECT_TRUE(pane->batch[0].selected); // single select starts on 0
    frame(*pane, 0, 0, false);
    EXPECT_EQ(pane->refreshes, 1);
    // In single-select mode this moves the selection from 0 to 3, and it marks the pane dirty, so
    // the next frame refreshes again where the idle frame before it did not.
    pane->toggleSelected(3);
    frame(*pane, 0, 0, false);
    EXPECT_EQ(pane->refreshes, 2);
    EXPECT_TRUE(pane->batch[3].selected);
    EXPECT_FALSE(pane->batch[0].selected);

    // Three rows fill the 60 units exactly, yet the frame draws at the offset that was set and
    // does not pull it back first. Row 0 then covers -25 to -5 and drops out of the batch.
    pane->setContentOffset({0.0f, -25.0f, 0.0f}, true);
    frame(*pane, 0, 0, false);
    ASSERT_FALSE(pane->batch.empty());
    EXPECT_EQ(pane->batch.front().index, 4); // row 1 is the first on show
    EXPECT_FLOAT_EQ(pane->batch.front().y, 20.0f + 10.0f - 25.0f + 0.25f);
}

TEST_F(ScrollingPaneTest, InGamePadModeTheSelectionIsScrolledIntoView) {
    auto pane = makePane();
    setMode(InputMode::GamePad);
    // Row 4 covers 80 to 100 in the content, so its lower edge shows once the offset has reached
    // -40.
    pane->setSelected(17); // row 4; rows 0 to 2 show
    frame(*pane, 0, 0, false);
    EXPECT_LT(pane->getContentOffset().y, 0.0f);
    const float after = pane->getContentOffset().y;
    // Probes the bottom right corner of the area. That is column 3, whose indices run 3, 7, 11,
    // 15, 19, so an index of at least 17 proves that row 4 or a later one has come into view.
    const ScrollingPane::CellHit last = pane->cellAt(79.0f, 59.0f, false);
    EXPECT_GE(last.index, 17);

    // The same selection with following turned off must leave the content alone, which shows that
    // the scroll above came from following and not from setSelected itself.
    auto still = makePane(ScrollingPane::LockHorizontal | ScrollingPane::NoFollowSelection);
    still->setSelected(17);
    frame(*still, 0, 0, false);
    EXPECT_EQ(still->getContentOffset().y, 0.0f);
    EXPECT_NE(after, 0.0f);
}

TEST_F(ScrollingPaneTest, MovesUnderFiveUnitsStayATapThatPicksThePressedCell) {
    auto pane = makePane();
    frame(*pane, 0, 0, false);
    frame(*pane, 35.0f, 35.0f, true); // cell 5
    EXPECT_TRUE(pane->isTracking());
    EXPECT_EQ(pane->getPressedCell(), 5);
    // Four units from the press is still below the drag threshold, so the release that follows
    // counts as a tap on the cell pressed.
    frame(*pane, 35.0f, 39.0f, true);
    EXPECT_FALSE(pane->isDragging());
    frame(*pane, 35.0f, 39.0f, false);
    EXPECT_FALSE(pane->isTracking());
    EXPECT_EQ(pane->getSelected(), 5);
    EXPECT_EQ(pane->getContentOffset().y, 0.0f);

    // Five units start a drag; its first step only re-anchors.
    frame(*pane, 35.0f, 55.0f, true);
    frame(*pane, 35.0f, 50.0f, true);
    EXPECT_TRUE(pane->isDragging());
    EXPECT_EQ(pane->dragsStarted, 1);
    EXPECT_EQ(pane->getContentOffset().y, 0.0f);
    // Measured from the new anchor at 50, not from the press at 55: the content moves by 10, not
    // 15.
    frame(*pane, 35.0f, 40.0f, true);
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, -10.0f);
    // A released drag that went further than 6 units picks nothing.
    frame(*pane, 35.0f, 40.0f, false, 200.0);
    // The press at (35, 55) was on cell 9, column 1 of row 2, and the pointer travelled 15 units
    // from it, so the earlier pick of cell 5 stands.
    EXPECT_EQ(pane->getSelected(), 5);
    EXPECT_EQ(pane->flings, 0); // the last move is more than 100 ms old
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, -10.0f);
}

// A press and its release that both come between two frames (a quick click
// of a real mouse) still pick the cell, once, with a pointer or a touch,
// also when the pointer has left the pane by the frame after.
TEST_F(ScrollingPaneTest, APressAndReleaseBetweenTwoFramesIsATap) {
    for (const bool leaves : {false, true}) {
        for (const InputMode mode : {InputMode::Touch, InputMode::MouseAndKeyboard}) {
            SCOPED_TRACE(mode == InputMode::Touch ? "touch" : "mouse");
            SCOPED_TRACE(leaves ? "the pointer leaves" : "the pointer stays");
            setMode(mode);
            auto pane = makePane(mode == InputMode::Touch
                                     ? ScrollingPane::LockHorizontal
                                     : ScrollingPane::LockHorizontal | ScrollingPane::DraggableScrollBar);
            frame(*pane, 0, 0, false);
            // Pressed and released over cell 5 since the last frame.
            setPointer(35.0f, 35.0f, true);
            // No frame runs between the two calls. A pane that compared just the pointer's state
            // from frame to frame would find it up both times and miss the click.
            setPointer(35.0f, 35.0f, false);
            frame(*pane, leaves ? 150.0f : 35.0f, leaves ? 150.0f : 35.0f, false);
            EXPECT_EQ(pane->getSelected(), 5);
            EXPECT_FALSE(pane->isTracking());
            // One more idle frame, which would expose a tap that was left pending and picked a
            // second time.
            frame(*pane, 35.0f, 35.0f, false);
            // Counts requests to select and leaves out those to deselect, because selects holds
            // both kinds.
            const auto picks = std::count_if(pane->selects.begin(), pane->selects.end(),
                                             [](const std::pair<int32_t, bool>& s) { return s.second; });
            EXPECT_EQ(picks, 1) << "picked once";
        }
    }
}

TEST_F(ScrollingPaneTest, DraggingPastAnEdgeMovesHalfAsFarUnlessTheEdgesAreHard) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        auto pane = makePane(ScrollingPane::LockHorizontal | (hard ? ScrollingPane::HardEdges : 0u));
        frame(*pane, 0, 0, false);
        frame(*pane, 30.0f, 20.0f, true);
        frame(*pane, 30.0f, 26.0f, true); // the drag starts
        // Twenty units down from the anchor at 26, with the content already at its top. A soft
        // edge lets it follow by 20 / 2 = 10, a hard edge holds it at 0.
        frame(*pane, 30.0f, 46.0f, true);
        EXPECT_FLOAT_EQ(pane->getContentOffset().y, hard ? 0.0f : 10.0f);
        EXPECT_EQ(pane->getContentOffset().x, 0.0f); // horizontally locked
    }
}

TEST_F(ScrollingPaneTest, AQuickReleaseFlingsWithFrictionAndComesToRest) {
    auto pane = makePane();
    frame(*pane, 0, 0, false);
    frame(*pane, 30.0f, 60.0f, true);
    frame(*pane, 30.0f, 54.0f, true);
    frame(*pane, 30.0f, 44.0f, true);
    frame(*pane, 30.0f, 34.0f, true);
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, -20.0f);
    now() += 0.016;
    // Released by a direct call instead of a frame, so the starting velocity can be read before a
    // deceleration step changes it.
    pane->_release(30.0f, 34.0f, nowMs());
    EXPECT_TRUE(pane->isDecelerating());
    EXPECT_EQ(pane->flings, 1);
    // 20 units over the 64 ms since the press, per 15 ms step.
    const float v = pane->getVelocity().y;
    // The release comes 4 x 16 = 64 ms after the press, which is 64 / 15 = 4.27 steps, so the
    // velocity is -20 / 4.27, about -4.69 units a step.
    EXPECT_NEAR(v, -20.0f / (64.0f * 0.06666667f), 1e-3f);

    // Sixteen milliseconds hold one whole 15 ms step. The content moves by the full velocity first
    // and friction takes 5 percent off afterwards, which is why the offset is checked against v
    // and the velocity against v x 0.95.
    pane->_stepDeceleration(false, pane->stepTime() + 16);
    EXPECT_NEAR(pane->getContentOffset().y, -20.0f + v, 1e-3f);
    EXPECT_NEAR(pane->getVelocity().y, v * 0.95f, 1e-3f);
    // A step that comes late catches up on the steps it missed.
    pane->_stepDeceleration(false, pane->stepTime() + 50);
    // Fifty milliseconds hold three whole steps, and with the one above friction has acted four
    // times: -4.69 x 0.8145 is about -3.82.
    EXPECT_NEAR(pane->getVelocity().y, v * std::pow(0.95f, 4.0f), 1e-3f);
    // The frame limit turns a fling that never settles into a failed check instead of an endless
    // loop. Friction alone bounds the glide at about 4.69 / 0.05 = 94 units.
    for (int i = 0; i < 2000 && pane->isDecelerating(); ++i) {
        frame(*pane, 0, 0, false);
    }
    EXPECT_FALSE(pane->isDecelerating());
    const float rest = pane->getContentOffset().y;
    EXPECT_LE(rest, 0.0f);
    EXPECT_GE(rest, pane->getMinimumOffset().y - 0.5f);
}

TEST_F(ScrollingPaneTest, ContentLeftPastAnEdgeSpringsBack) {
    auto pane = makePane();
    frame(*pane, 0, 0, false);
    frame(*pane, 30.0f, 20.0f, true);
    frame(*pane, 30.0f, 26.0f, true);
    frame(*pane, 30.0f, 60.0f, true);
    // The drag is anchored at 26, so the pointer has gone 34 units past the top edge and the
    // content follows by half of that.
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, 17.0f);
    // Held still, then let go: too slow for a fling, but outside its bounds.
    frame(*pane, 30.0f, 60.0f, false, 500.0);
    EXPECT_TRUE(pane->isDecelerating());
    for (int i = 0; i < 2000 && pane->isDecelerating(); ++i) {
        frame(*pane, 0, 0, false);
    }
    EXPECT_FALSE(pane->isDecelerating());
    // The half unit of tolerance allows the spring to stop close to the edge instead of exactly on
    // it.
    EXPECT_NEAR(pane->getContentOffset().y, 0.0f, 0.5f);
}

TEST_F(ScrollingPaneTest, AReleaseInTheMillisecondOfThePressHasNoSpeed) {
    auto pane = makePane();
    frame(*pane, 0, 0, false);
    pane->setContentOffset({0.0f, 30.0f, 0.0f}, true); // past the top: the release is forced to decelerate
    frame(*pane, 30.0f, 20.0f, true);
    // No time passes between press and release. Distance over elapsed time would be 0 / 0, a NaN
    // that every later step would carry into the offset.
    frame(*pane, 30.0f, 20.0f, false, 0.0);
    EXPECT_TRUE(std::isfinite(pane->getVelocity().y));
    for (int i = 0; i < 2000 && pane->isDecelerating(); ++i) {
        frame(*pane, 0, 0, false);
    }
    EXPECT_FALSE(pane->isDecelerating());
    EXPECT_TRUE(std::isfinite(pane->getContentOffset().y));
}

TEST_F(ScrollingPaneTest, HoldingACellSelectsItAfter150MsAndTheHoldIsReported) {
    for (const bool noHold : {false, true}) {
        SCOPED_TRACE(noHold);
        auto pane = makePane(ScrollingPane::LockHorizontal | ScrollingPane::MultiSelect |
                             (noHold ? ScrollingPane::NoHoldSelect : 0u));
        frame(*pane, 0, 0, false);
        frame(*pane, 55.0f, 15.0f, true); // cell 2
        frame(*pane, 55.0f, 15.0f, true, 149.0);
        EXPECT_FALSE(pane->isCellSelected(2));
        // 149 + 1 ms brings the hold to exactly 150, so the limit itself already counts as held.
        frame(*pane, 55.0f, 15.0f, true, 1.0);
        EXPECT_EQ(pane->isCellSelected(2), !noHold);
        int32_t index = 0;
        int32_t ms = 0;
        // The hold is reported with NoHoldSelect as well; that flag suppresses the selection, not
        // the timing.
        EXPECT_TRUE(pane->queryHoldTime(index, ms));
        EXPECT_EQ(index, 2);
        EXPECT_EQ(ms, 150);
    }
    auto pane = makePane();
    int32_t index = 0;
    int32_t ms = 0;
    EXPECT_FALSE(pane->queryHoldTime(index, ms));
    // With nothing pressed the call overwrites the caller's index with -1, so the 0 set above does
    // not survive.
    EXPECT_EQ(index, -1);
}

TEST_F(ScrollingPaneTest, MoveSelectionWrapsSidewaysAndStopsAtTheEnds) {
    auto pane = makePane(ScrollingPane::LockHorizontal, 10);
    struct Case {
        int32_t from, direction, to;
    };
    // The cases show 1 as up, 2 as down, 3 as left and 4 as right. Sideways moves wrap over the
    // whole list, 0 to 9 and back. A vertical move that would leave the list is dropped: down from
    // 7 would be 11 of 10 items. An unknown direction such as 7 changes nothing.
    const Case cases[] = {
        {0, 3, 9}, {9, 4, 0}, {1, 1, 1}, {7, 2, 7}, {5, 2, 9}, {5, 1, 1}, {5, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.direction);
        pane->setSelected(c.from);
        pane->moveSelection(c.direction);
        EXPECT_EQ(pane->getSelected(), c.to);
    }
}

TEST_F(ScrollingPaneTest, TheIndicatorFadesInOnlyForContentLargerThanItsPage) {
    auto pane = makePane(ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars);
    frame(*pane, 0, 0, false);
    frame(*pane, 30.0f, 40.0f, true);
    frame(*pane, 30.0f, 34.0f, true);
    EXPECT_EQ(pane->verticalBar.fade, 1);
    pane->verticalBar.tickFade();
    EXPECT_FLOAT_EQ(pane->verticalBar.alpha, 0.33f);
    // Alpha grows by 0.33 a tick, so it stands at 0.99 after three ticks. The fourth caps it at 1
    // and turns the fade round to -1.
    for (int i = 0; i < 3; ++i) {
        pane->verticalBar.tickFade();
    }
    EXPECT_EQ(pane->verticalBar.alpha, 1.0f);
    EXPECT_EQ(pane->verticalBar.fade, -1);
    // Page 60 of 200: floor(60 / 200 x 54 + 0.5) = 16 long, at the top.
    frame(*pane, 30.0f, 30.0f, true);
    EXPECT_FLOAT_EQ(pane->verticalBar.height, 16.0f);

    // Eight items make two rows, 40 units in a page of 60, so there is nothing to scroll and the
    // drag does not start a fade.
    auto fits = makePane(ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars, 8);
    frame(*fits, 0, 0, false);
    frame(*fits, 30.0f, 40.0f, true);
    frame(*fits, 30.0f, 30.0f, true);
    EXPECT_EQ(fits->verticalBar.fade, -1);
    // The fraction is stored as given, but it moves nothing while the content is smaller than the
    // page.
    fits->setScrollFraction(0.5f);
    EXPECT_EQ(fits->getScrollFraction(), 0.5f);
    EXPECT_EQ(fits->getContentOffset().y, 0.0f);
}

TEST_F(ScrollingPaneTest, InMouseModeTheBarAndTheWheelScrollAndAClickPicksOnRelease) {
    setMode(InputMode::MouseAndKeyboard);
    auto pane = makePane(ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars |
                         ScrollingPane::DraggableScrollBar);
    // Forty items in 4 columns of 20-high rows are 200 units of content, and a page of 60 shows 60
    // / 200 = 0.3 of it.
    pane->_updateScrollBarSize(40, 20.0f, 4, 60.0f);
    EXPECT_FLOAT_EQ(pane->verticalBar.size, 0.3f);
    frame(*pane, 0, 0, false);
    // Dragging the content does nothing.
    frame(*pane, 30.0f, 40.0f, true);
    frame(*pane, 30.0f, 20.0f, true);
    EXPECT_EQ(pane->getContentOffset().y, 0.0f);
    frame(*pane, 30.0f, 20.0f, false);
    // The release at (30, 20) lies over cell 1, so the pick goes by the press. The 20 units
    // travelled do not cancel it, unlike in touch mode.
    EXPECT_EQ(pane->getSelected(), 5); // pressed on cell 5 at (30, 40)

    setPointer(40.0f, 30.0f, false);
    // Each unit of scroll is worth a tenth of the range with the sign turned round, so -2 takes
    // the fraction from 0 to 0.2 and the content to -140 x 0.2 = -28.
    EXPECT_TRUE(pane->handleScrollbarDrag(-2.0f, false));
    EXPECT_FLOAT_EQ(pane->getScrollFraction(), 0.2f);
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, -(200.0f - 60.0f) * 0.2f);
    setPointer(200.0f, 30.0f, false);
    EXPECT_FALSE(pane->handleScrollbarDrag(-2.0f, false)); // off the pane

    // The track lies right of the area: a press on it jumps there.
    frame(*pane, 0, 0, false);
    const RectangleArea track = pane->verticalBar.track->partArea;
    // The frame before had the pointer up, so this one is a fresh press. Three quarters down the
    // track should give a fraction near 0.75; the tolerance leaves room for rounding in the bar's
    // layout.
    frame(*pane, (track.x0 + track.x1) / 2.0f, track.y0 + (track.y1 - track.y0) * 0.75f, true);
    EXPECT_NEAR(pane->getScrollFraction(), 0.75f, 0.02f);
}

TEST_F(ScrollingPaneTest, SelectingTheEndsMovesTheContent) {
    auto pane = makePane();
    pane->setContentOffset({0.0f, -50.0f, 0.0f}, true);
    // Cell 2 is in the first row, which is enough to send the content back to the top. No frame is
    // needed, as setSelected moves the content itself.
    pane->setSelected(2);
    EXPECT_EQ(pane->getContentOffset().y, 0.0f);
    pane->setSelected(39);
    // Ten rows times 20 x 0.5 + 6 = 16 gives an offset of -160.
    EXPECT_FLOAT_EQ(pane->getContentOffset().y, -10.0f * (20.0f * 0.5f + 6.0f));
    EXPECT_EQ(pane->getSelected(), 39);
}

} // namespace
