/*
 * Runs a ScreenView over control trees built from JSON strings and checks layout, dragging, button
 * dispatch, hold timers, bindings, focus, tabs, scrolling and the sequence of draw calls. open()
 * builds the tree and gives it to the view together with a RecordingController. A test then feeds
 * in pointer, button and stick input, or a tick, and reads the outcome from the controls or from
 * controller->events. Time stands still unless a test moves now, so timers and repeats are exact.
 * Input takes effect at once in many tests, while changes marked through the context's dirty field
 * wait for the next tick.
 */
#include "client/gui/screens/ScreenView.h"

#include "Input/InputMode.h"
#include "client/gui/controls/ButtonComponent.h"
#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/InputComponent.h"
#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/TabComponent.h"
#include "client/gui/controls/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

// A view over a tree built from definitions, with a recording controller and
// a clock the test moves.
class ScreenViewTest : public UIDefinitionTest {
protected:
    // Opens a view on the "t.screen" definition in the text, at the given size. The tree is built
    // before the factory moves into the view, and the clock is set before open() so that no time
    // but the test's is read.
    ScreenView& open(const std::string& text, float width = 200.0f, float height = 100.0f) {
        define({text});
        std::shared_ptr<UIControl> root = build("t.screen", "t.screen");
        EXPECT_NE(root, nullptr);
        auto owned = std::make_unique<RecordingController>();
        // The view takes ownership on the next line, so the pointer for the test has to be taken
        // first.
        controller = owned.get();
        view = std::make_unique<ScreenView>(registry, std::move(owned), std::move(root), std::move(factory));
        // The lambda reads the member at each call, so assigning now is enough to move the view's
        // time.
        view->setClock([this] { return now; });
        view->open(width, height);
        return *view;
    }

    // Looks a control up by name in the view's tree. Where a template repeats a name for each grid
    // item, the tests go through getChildren() instead.
    std::shared_ptr<UIControl> control(const std::string& name) const {
        return findControlByName(view->getRoot(), name);
    }
    // Gives x, y, width and height, with the position counted from the screen's corner and not the
    // parent's. The control is used unchecked, so the name must exist.
    std::array<float, 4> rect(const std::string& name) const {
        const std::shared_ptr<UIControl> c = control(name);
        return {c->x, c->y, c->width, c->height};
    }
    // Sends a press and its release, so a mapping that fires on both leaves two events.
    void press(const char* button) {
        view->handleButton(id(button), true);
        view->handleButton(id(button), false);
    }
    // Sets the absolute time in seconds and then ticks, so the tick already sees the new time.
    void tickAt(double seconds) {
        now = seconds;
        view->tick();
    }
    std::shared_ptr<UIControl> focused() const { return view->getFocusedControl(); }

    double now = 0.0;
    // Owned by the view; valid only as long as the view lives.
    RecordingController* controller = nullptr;
    // Declared last and so destroyed first, while the now its clock reads still exists.
    std::unique_ptr<ScreenView> view;
};

// The parent is 101 wide, an odd number, so that half of it has a fraction to floor. The height of
// "half" has one too: 50 + 0.7 gives 50.
TEST_F(ScreenViewTest, SizesAndOffsetsFollowTheParent) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"full": {"type": "panel"}},
        {"half": {"type": "panel", "size": ["50%", "50% + 0.7px"], "anchor_from": "top_left",
                  "anchor_to": "top_left"}},
        {"below": {"type": "panel", "size": [20, 10], "anchor_from": "bottom_left", "anchor_to": "top_left",
                   "offset": ["50%y", "50% + 10px"]}},
        {"neg": {"type": "panel", "size": ["-0.5px", "0px"]}},
        {"grid": {"type": "grid", "size": [200, 40], "grid_dimensions": [4, 2], "anchor_from": "top_left",
                  "anchor_to": "top_left", "controls": [
            {"cell": {"type": "grid_item", "grid_position": [2, 1], "anchor_from": "top_left",
                      "anchor_to": "top_left"}}]}}]}})",
         101.0f, 100.0f);
    // Without a size a panel fills its parent.
    EXPECT_EQ(rect("full"), (std::array{0.0f, 0.0f, 101.0f, 100.0f}));
    // Floored: 50.5 gives 50.
    EXPECT_EQ(rect("half"), (std::array{0.0f, 0.0f, 50.0f, 50.0f}));
    // x: half the parent's height; y: the parent's bottom, half its height and 10.
    EXPECT_EQ(rect("below"), (std::array{50.0f, 160.0f, 20.0f, 10.0f}));
    // -0.5 floors to -1; a 0 term stands for 100 % and stays so.
    EXPECT_EQ(rect("neg")[2], -1.0f);
    EXPECT_EQ(rect("neg")[3], 100.0f);
    // The stored term itself has changed: written as "0px", it now has a percentage as its unit.
    EXPECT_EQ(control("neg")->getComponent<LayoutComponent>()->size.y.terms[0].unit,
              LayoutUnit::PercentOfHeight);
    // The third column of a 4-column grid 200 wide, second of two rows 40 high.
    EXPECT_EQ(rect("cell"), (std::array{100.0f, 20.0f, 50.0f, 20.0f}));
}

// The knob is 50 wide in a track of 200, so its drag offset can run from 0 to 150. It maps
// menu_select, the button that takes hold of it here.
TEST_F(ScreenViewTest, AContainedDragStaysInsideItsParent) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"track": {"type": "panel", "size": [200, 100], "anchor_from": "top_left", "anchor_to": "top_left",
          "controls": [{"knob": {"type": "input_panel", "size": [50, 10], "anchor_from": "top_left",
                                 "anchor_to": "top_left", "draggable": "horizontal", "contained": true,
                                 "button_mappings": [{"from_button_id": "button.menu_select",
                                                      "to_button_id": "button.menu_select"}]}},
                       {"wide": {"type": "input_panel", "size": [300, 10], "contained": true}}]}}]}})",
         400.0f, 400.0f);
    LayoutComponent& knob = *control("knob")->getComponent<LayoutComponent>();
    view->handlePointer(5.0f, 5.0f);
    view->handleButton(id("button.menu_select"), true);
    // The pointer goes 80 to the left and 25 down. The left part is clamped to 0, and the 25 are
    // dropped because the knob drags only horizontally.
    view->handlePointer(-75.0f, 30.0f);
    EXPECT_EQ(knob.dragOffsetX, 0.0f);
    EXPECT_EQ(knob.dragOffsetY, 0.0f);
    // 495 right of where the press took hold, far past the end, so the offset stops at 200 - 50 =
    // 150.
    view->handlePointer(500.0f, 30.0f);
    EXPECT_EQ(knob.dragOffsetX, 150.0f);
    // The control has moved with the pointer already; no tick was needed.
    EXPECT_EQ(control("knob")->x, 150.0f);
    // The release ends the drag, so the pointer's way back to 0 leaves the knob where it is.
    view->handleButton(id("button.menu_select"), false);
    view->handlePointer(0.0f, 0.0f);
    EXPECT_EQ(knob.dragOffsetX, 150.0f);

    LayoutComponent& wide = *control("wide")->getComponent<LayoutComponent>();
    // 300 units cannot fit into 200, so no offset keeps both edges inside. The clamp still settles
    // on one value: half of the 100 in excess, to the left.
    wide.clampToParent();
    EXPECT_EQ(wide.dragOffsetX, -50.0f);
}

// "low" and "high" both fill the screen and map the same button, and the z_order decides which is
// asked first. "order" lies under both, but it alone maps menu_ok and menu_left, so those buttons
// get through to it.
TEST_F(ScreenViewTest, APressReachesOnlyTheTopmostControlWhoseMappingFires) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"low": {"type": "input_panel", "z_order": 1, "property_bag": {"#n": "low"},
                 "button_mappings": [{"from_button_id": "button.menu_select", "to_button_id": "button.menu_ok"}]}},
        {"high": {"type": "input_panel", "z_order": 2, "property_bag": {"#n": "high"},
                  "button_mappings": [{"from_button_id": "button.menu_select", "to_button_id": "button.menu_ok",
                                       "condition": "hover"}]}},
        {"order": {"type": "input_panel", "z_order": 0, "size": [1, 1], "anchor_from": "top_left",
                   "anchor_to": "top_left", "button_mappings": [
                     {"from_button_id": "button.menu_ok", "to_button_id": "button.menu_up"},
                     {"from_button_id": "button.menu_ok", "to_button_id": "button.menu_down", "condition": "focus"},
                     {"from_button_id": "button.menu_left", "to_button_id": "button.menu_down",
                      "condition": "focus"},
                     {"from_button_id": "button.menu_left", "to_button_id": "button.menu_up"}]}}]}})");
    // Not hovered: the higher control's mapping does not fire.
    view->handleButton(id("button.menu_select"), true);
    // No pointer has moved yet, so "high" is not hovered and the press falls through to "low".
    ASSERT_EQ(controller->events.size(), 1u);
    EXPECT_EQ(controller->events[0].properties->getString("#n", ""), "low");
    EXPECT_EQ(controller->events[0].buttonId, id("button.menu_ok"));
    EXPECT_EQ(controller->events[0].pressed, 1);
    view->handlePointer(100.0f, 50.0f);
    // Drops what was recorded up to here, so that only the release is counted.
    controller->events.clear();
    // The release looks for its control anew: "high" is hovered now and gets it, although the
    // press went to "low".
    view->handleButton(id("button.menu_select"), false);
    ASSERT_EQ(controller->events.size(), 1u);
    EXPECT_EQ(controller->events[0].properties->getString("#n", ""), "high");

    // Once a mapping fired, later ones of the same button fire whatever
    // their condition; a condition that fails first does not hold back a
    // later one.
    controller->events.clear();
    // "order" has no focus. menu_ok gives up and then down, because the first mapping fired and
    // carried the focus one along; menu_left gives only up, because its focus mapping comes first
    // and fails. That makes three events.
    view->handleButton(id("button.menu_ok"), true);
    view->handleButton(id("button.menu_left"), true);
    ASSERT_EQ(controller->events.size(), 3u);
    EXPECT_EQ(controller->events[0].buttonId, id("button.menu_up"));
    EXPECT_EQ(controller->events[1].buttonId, id("button.menu_down"));
    EXPECT_EQ(controller->events[2].buttonId, id("button.menu_up"));
}

// Rows clipped out of a list do not take the pointer from the button below
// it; among controls of one layer the one drawn later, a child over its
// parent and a sibling over the ones before it, takes the pointer, however
// many share the layer.
TEST_F(ScreenViewTest, ThePointerGoesToTheShownTopmostControl) {
    // Shared by every control of this test. It starts without a comma and leaves the control's
    // brace open, so each use has to supply both.
    const std::string hover = R"("button_mappings": [{"from_button_id": "button.menu_select",
        "to_button_id": "button.menu_ok", "condition": "hover"}], "anchor_from": "top_left",
        "anchor_to": "top_left")";
    // Forty controls on the same 20 x 20 spot and the same layer. A sort that does not keep equal
    // elements in order may pass with a handful of them but is likely to shuffle this many.
    std::string pile;
    for (int32_t i = 0; i < 40; ++i) {
        // Each entry starts with its comma, because the pile is appended after "outer".
        pile += R"(, {"pile)" + std::to_string(i) + R"(": {"type": "input_panel", "size": [20, 20],
            "offset": [150, 0], "property_bag": {"#n": "pile)" +
                std::to_string(i) + "\"}, " + hover + "}}";
    }
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"create": {"type": "input_panel", "size": [100, 20], "offset": [0, 105],
                    "property_bag": {"#n": "create"}, )" +
             hover + R"(}},
        {"list": {"type": "panel", "size": [100, 100], "clips_children": true, "anchor_from": "top_left",
                  "anchor_to": "top_left", "controls": [
          {"inner": {"type": "panel", "size": [100, 100], "clips_children": true, "offset": [0, 50],
                     "anchor_from": "top_left", "anchor_to": "top_left", "controls": [
            {"row": {"type": "input_panel", "size": [100, 40], "offset": [0, 30],
                     "property_bag": {"#n": "row"}, )" +
             hover + R"(}}]}}]}},
        {"outer": {"type": "input_panel", "size": [30, 30], "offset": [150, 50],
                   "property_bag": {"#n": "outer"}, )" +
             hover + R"(, "controls": [
          {"nested": {"type": "input_panel", "size": [10, 10], "offset": [10, 10],
                      "property_bag": {"#n": "nested"}, )" +
             hover + R"(}}]}})" + pile + "]}}",
         200.0f, 200.0f);
    // Moves the pointer, then presses and releases there. Returns the "#n" of the control that got
    // the first event, or an empty text if none did; clearing after the move leaves out whatever
    // the move caused.
    const auto pressedAt = [this](float x, float y) -> std::string {
        view->handlePointer(x, y);
        controller->events.clear();
        view->handleButton(id("button.menu_select"), true);
        view->handleButton(id("button.menu_select"), false);
        return controller->events.empty() ? "" : controller->events[0].properties->getString("#n", "");
    };
    // The row lies from 80 to 120, shown only inside both panels (50 to 100).
    EXPECT_EQ(pressedAt(50.0f, 110.0f), "create");
    // The row's rectangle contains y 110, but the clipping ends it at 100, so it is not even
    // hovered.
    EXPECT_FALSE(control("row")->hovered);
    EXPECT_EQ(pressedAt(50.0f, 90.0f), "row");
    EXPECT_FALSE(control("create")->hovered);
    EXPECT_EQ(pressedAt(50.0f, 100.0f), "row") << "edges included";
    // Past the clipped row, which ends at 100, and still above "create", which starts at 105.
    EXPECT_EQ(pressedAt(50.0f, 101.0f), "");
    // Of the pile the last, and the child over its parent.
    EXPECT_EQ(pressedAt(160.0f, 10.0f), "pile39");
    // "nested" covers 160 to 170 across and 60 to 70 down, inside its parent.
    EXPECT_EQ(pressedAt(165.0f, 65.0f), "nested");
    // Only the control that takes the pointer is hovered; its parent under the same point is not.
    EXPECT_FALSE(control("outer")->hovered);
    // Inside "outer" but left of and above "nested", so the parent gets it.
    EXPECT_EQ(pressedAt(152.0f, 52.0f), "outer");
}

TEST_F(ScreenViewTest, AButtonShowsItsStatesAndLosesItsPressWithTheHover) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"b": {"type": "button", "size": [50, 20], "anchor_from": "top_left", "anchor_to": "top_left",
               "default_control": "idle", "hover_control": "lit", "pressed_control": "down",
               "button_mappings": [{"from_button_id": "button.menu_select", "to_button_id": "button.menu_select",
                                    "condition": "hover"}],
               "controls": [{"idle": {"type": "panel"}}, {"lit": {"type": "panel"}}, {"down": {"type": "panel"}}]}},
        {"g": {"type": "input_panel", "size": [20, 20], "anchor_from": "bottom_right", "anchor_to": "bottom_right",
               "button_mappings": [{"from_button_id": "button.menu_select", "to_button_id": "button.menu_ok",
                                    "condition": "gesture"}]}}]}})");
    // The visibility of the idle, the lit and the pressed look, in this order; exactly one is
    // shown in each state below.
    const auto shown = [this] {
        return std::array{control("idle")->visible, control("lit")->visible, control("down")->visible};
    };
    // None of the three children is declared invisible; the button itself hides the two that do
    // not fit its state.
    EXPECT_EQ(shown(), (std::array{true, false, false}));
    view->handlePointer(10.0f, 10.0f);
    EXPECT_EQ(shown(), (std::array{false, true, false}));
    view->handleButton(id("button.menu_select"), true);
    EXPECT_EQ(shown(), (std::array{false, false, true}));
    // The pointer leaves while the button is still held. The press is dropped at once, without
    // waiting for a release.
    view->handlePointer(150.0f, 10.0f);
    EXPECT_EQ(shown(), (std::array{true, false, false}));
    EXPECT_FALSE(control("b")->getComponent<ButtonComponent>()->pressed);

    // A gesture fires on the press over the control and on the release
    // wherever it happens; a release alone does not.
    controller->events.clear();
    // "g" sits in the bottom right corner, from 180 to 200 across and 80 to 100 down.
    view->handlePointer(195.0f, 95.0f);
    controller->events.clear();
    view->handleButton(id("button.menu_select"), true);
    // Away from both controls, so the release below can reach "g" only through the press it took
    // before.
    view->handlePointer(100.0f, 50.0f);
    controller->events.clear();
    view->handleButton(id("button.menu_select"), false);
    ASSERT_EQ(controller->events.size(), 1u);
    EXPECT_EQ(controller->events[0].buttonId, id("button.menu_ok"));
    EXPECT_EQ(controller->events[0].pressed, 0);
    controller->events.clear();
    // The first release has used up the gesture, so a second one finds nothing to end.
    view->handleButton(id("button.menu_select"), false);
    EXPECT_TRUE(controller->events.empty());
}

// One control with three mappings of the same button: two go to the controller and the one between
// them to the view. The replies of the controller steer what happens after each event.
TEST_F(ScreenViewTest, ControllerRepliesStopDispatchesAndDriveHoldTimers) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"p": {"type": "input_panel", "button_mappings": [
            {"from_button_id": "button.menu_select", "to_button_id": "button.menu_select"},
            {"from_button_id": "button.menu_select", "to_button_id": "button.menu_down", "scope": "view"},
            {"from_button_id": "button.menu_select", "to_button_id": "button.menu_ok"}]}}]}})");
    // The first reply stops the dispatch; the view's event was handled first.
    controller->replies = {RecordingController::reply(ScreenControllerResult::kStop)};
    view->handleButton(id("button.menu_select"), true);
    // The view's menu_down is not recorded here, and menu_ok is never sent because the reply to
    // the first event was kStop.
    EXPECT_EQ(controller->events.size(), 1u);
    // The trace of the view's menu_down: it asks for a focus move, which turns focus mode on even
    // though nothing here can take the focus.
    EXPECT_TRUE(view->isFocusMode());

    // A hold: first event after the delay, then one per interval.
    controller->events.clear();
    // The timer counts from the press, so the clock is put on a round value first.
    tickAt(1.0);
    // The first reply starts a hold with a quarter second for both the delay and the interval; the
    // second answers menu_ok, so that this press leaves a single timer.
    controller->replies = {RecordingController::reply(ScreenControllerResult::kStartHold, 0, 0.25f, 0.25f),
                           RecordingController::reply(ScreenControllerResult::kStop)};
    controller->defaultReply = RecordingController::reply(ScreenControllerResult::kStartHold);
    view->handleButton(id("button.menu_select"), true);
    ASSERT_EQ(view->getHoldTimers().size(), 1u);
    controller->events.clear();
    int holds = 0;
    // Ten ticks from 1.1 to 2.0. Counting each quarter second from the tick that fired last gives
    // events at 1.3, 1.6 and 1.9; fixed marks at 1.25, 1.5, 1.75 and 2.0 would give four.
    for (int t = 1; t <= 10; ++t) {
        tickAt(1.0 + t * 0.1);
        for (const UIEvent& e : controller->events) {
            holds += e.type == UIEventType::HoldTimer ? 1 : 0;
            // The pointer has not moved since the press.
            EXPECT_EQ(e.moved, 0);
        }
        controller->events.clear();
    }
    EXPECT_EQ(holds, 3);
    // Moving the pointer by more than 5 units shows in the next event.
    view->handlePointer(6.0f, 0.0f);
    controller->events.clear();
    // Ticks on until an event arrives, at most ten times, so a timer that stays silent fails the
    // check below instead of looping on.
    for (int t = 11; t <= 20 && controller->events.empty(); ++t) {
        tickAt(1.0 + t * 0.1);
    }
    ASSERT_FALSE(controller->events.empty());
    EXPECT_EQ(controller->events.back().moved, 1);
    // A release answered with 4 (by its last controller event) drops every
    // timer.
    controller->defaultReply = RecordingController::reply(ScreenControllerResult::kStopHolding);
    view->handleButton(id("button.menu_select"), false);
    EXPECT_TRUE(view->getHoldTimers().empty());
}

// The grid takes its dimensions from "rows" and its visibility from "shown", both supplied by the
// controller. The rows are made from a template, so a new dimension means new item controls, whose
// own bindings have to run as well.
TEST_F(ScreenViewTest, ABindingThatRegrowsAGridRefreshesOnceMoreAndRestoresTheFocus) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"list": {"type": "grid", "grid_item_template": "row", "grid_dimension_binding": "#dims",
                  "anchor_from": "top_left", "anchor_to": "top_left", "grid_dimensions": [1, 2],
                  "property_bag": {"#kept": 1},
                  "bindings": [{"binding_name": "rows", "binding_name_override": "#dims"},
                               {"binding_name": "shown", "binding_name_override": "#visible"}]}}]},
        "row": {"type": "grid_item", "size": [50, 10], "anchor_from": "top_left", "anchor_to": "top_left",
                "controls": [{"entry": {"type": "input_panel", "focus_enabled": true,
                                        "binding_collection_name": "entries",
                                        "bindings": [{"binding_type": "collection", "binding_name": "n",
                                                      "binding_name_override": "#index"}]}}]}})");
    // No "rows" value: the member is missing and the grid shrinks to nothing.
    EXPECT_TRUE(control("list")->getChildren().empty());
    // "shown" has no value either, and a missing one leaves the control visible.
    EXPECT_TRUE(control("list")->visible);

    // Two columns and three rows, so six items.
    controller->values["rows"] = Json::Value(Json::arrayValue);
    controller->values["rows"].append(2);
    controller->values["rows"].append(3);
    controller->binds.clear();
    controller->collectionBinds.clear();
    // Changing a value in the controller does not reach the view by itself. The tests mark the
    // layout dirty, and the next tick binds again.
    view->getContext().dirty = UIViewContext::kRelayout;
    view->tick();
    ASSERT_EQ(control("list")->getChildren().size(), 6u);
    // Two passes: the first stopped after the grid, the second bound the items.
    EXPECT_EQ(controller->binds, (std::vector<std::string>{"rows", "shown", "rows", "shown"}));
    // Six and not twelve: the items were bound in the second pass only.
    ASSERT_EQ(controller->collectionBinds.size(), 6u);
    // Items count row by row: columns x row + column.
    std::vector<int32_t> indices;
    // The children are stored column by column while "#index" counts row by row. With 2 columns,
    // the child after column 0, row 0 is column 0, row 1, whose index is 2 x 1 + 0 = 2.
    for (const auto& item : control("list")->getChildren()) {
        indices.push_back(item->getChildren()[0]->getPropertyBag().getInt("#index"));
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 2, 4, 1, 3, 5}));
    // The grid gets its size from its items: 2 x 50 wide and 3 x 10 high.
    EXPECT_EQ(rect("list"), (std::array{0.0f, 0.0f, 100.0f, 30.0f}));

    // Focus on the fourth child, then regrow: the focus comes back to the
    // fourth child of the new items.
    view->moveFocus(FocusDirection::Down);
    const auto& items = control("list")->getChildren();
    // Steps until the wanted item has the focus, without relying on the order of the moves. The
    // bound of ten ends the loop if it never gets there.
    for (int i = 0; i < 10 && focused() != items[3]->getChildren()[0]; ++i) {
        view->moveFocus(FocusDirection::Down);
    }
    ASSERT_EQ(focused(), items[3]->getChildren()[0]);
    // Two columns and now four rows, so eight items.
    controller->values["rows"][1] = 4;
    view->getContext().dirty = UIViewContext::kRelayout;
    view->tick();
    ASSERT_EQ(control("list")->getChildren().size(), 8u);
    // The place in the list is kept, not the cell: child 3 was column 1, row 0 while there were
    // three rows and is column 0, row 3 with four.
    EXPECT_EQ(focused(), control("list")->getChildren()[3]->getChildren()[0]);

    controller->values["shown"] = false;
    view->getContext().dirty = UIViewContext::kRelayout;
    view->tick();
    EXPECT_FALSE(control("list")->visible);
}

// Declared as c, b, a but stepped through as a, b, c: by y first and by x within the same y. a and
// b share y 10, and c lies at 40.
TEST_F(ScreenViewTest, TheFocusStepsInListOrderAndWraps) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"c": {"type": "input_panel", "focus_enabled": true, "size": [10, 10], "offset": [10, 40],
               "anchor_from": "top_left", "anchor_to": "top_left"}},
        {"b": {"type": "input_panel", "focus_enabled": true, "size": [10, 10], "offset": [50, 10],
               "anchor_from": "top_left", "anchor_to": "top_left"}},
        {"a": {"type": "input_panel", "focus_enabled": true, "size": [10, 10], "offset": [10, 10],
               "anchor_from": "top_left", "anchor_to": "top_left"}},
        {"hidden": {"type": "input_panel", "focus_enabled": true, "visible": false}}]}})");
    // The invisible control is left out.
    ASSERT_EQ(view->getFocusables().size(), 3u);
    // The first move only puts the focus on the first focusable.
    view->moveFocus(FocusDirection::Down);
    EXPECT_TRUE(view->isFocusMode());
    EXPECT_EQ(focused(), control("a"));
    // The focused control counts as hovered too, so hover looks and hover conditions also work
    // without a pointer.
    EXPECT_TRUE(control("a")->hovered);
    view->moveFocus(FocusDirection::Down);
    EXPECT_EQ(focused(), control("b"));
    EXPECT_FALSE(control("a")->focused);
    // Outside a grid, Right steps to the next in the list just as Down does, here from b to c
    // below it.
    view->moveFocus(FocusDirection::Right);
    EXPECT_EQ(focused(), control("c"));
    // From the last to the first, and with Up back again.
    view->moveFocus(FocusDirection::Down);
    EXPECT_EQ(focused(), control("a"));
    view->moveFocus(FocusDirection::Up);
    EXPECT_EQ(focused(), control("c"));
    // The pointer ends focus mode; the next move only brings it back.
    view->handlePointer(150.0f, 90.0f);
    EXPECT_FALSE(view->isFocusMode());
    // Only the hover goes with focus mode. The place in the list is remembered, which is why the
    // next move shows c again and not a.
    EXPECT_FALSE(control("c")->hovered);
    view->moveFocus(FocusDirection::Down);
    EXPECT_EQ(focused(), control("c"));
    // The view-scoped menu buttons move it too.
    UIEvent down;
    // Built by hand and given to handleButtonEvent directly, since no control here maps a button
    // to the view. It moves on from c and wraps to a.
    down.type = UIEventType::Button;
    down.scope = MappingScope::View;
    down.pressed = 1;
    down.buttonId = id("button.menu_down");
    view->handleButtonEvent(down);
    EXPECT_EQ(focused(), control("a"));
}

// Twenty controls in one column, each 4 high and 5 apart, so that a focus index is also the number
// of steps from the top.
TEST_F(ScreenViewTest, SticksMoveTheFocusWithAutoRepeat) {
    std::string controls;
    for (int i = 0; i < 20; ++i) {
        controls += std::string(i ? "," : "") + R"({"f)" + std::to_string(i) +
                    R"(": {"type": "input_panel", "focus_enabled": true, "size": [4, 4], "offset": [0, )" +
                    std::to_string(i * 5) + R"(], "anchor_from": "top_left", "anchor_to": "top_left"}})";
    }
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [)" + controls + "]}}", 200.0f,
         200.0f);
    // Switching to the game pad puts the focus on the first control without a move.
    view->setInputMode(InputMode::GamePad);
    ASSERT_EQ(view->getFocusIndex(), 0);
    // The time of the tick, the stick's position and the focus index expected after it. The two
    // close steps lie 65.5 and 66.5 ms after the repeat at 2.250: the first is still too early,
    // the second moves, as fits a limit of 65 on whole milliseconds. The last step has a positive
    // y, which is up, and goes back from 5 to 4.
    struct Step {
        double at;
        float x, y;
        int index;
    };
    // Right at 0.5: one move, no repeat. At 0.9: a move, the next after
    // 250 ms, then every tick more than 65 ms after the last repeat.
    const Step steps[] = {{1.000, 0.5f, 0.0f, 1},  {1.100, 0.5f, 0.0f, 1}, {1.400, 0.5f, 0.0f, 1},
                          {1.500, 0.0f, 0.0f, 1},  {2.000, 0.9f, 0.0f, 2}, {2.200, 0.9f, 0.0f, 2},
                          {2.250, 0.9f, 0.0f, 3},  {2.300, 0.9f, 0.0f, 3}, {2.3155, 0.9f, 0.0f, 3},
                          {2.3165, 0.9f, 0.0f, 4}, {2.400, 0.9f, 0.0f, 5}, {2.500, 0.0f, 0.5f, 4}};
    // The stick's position is only noted by handleDirection; the focus moves in the tick that
    // follows.
    for (const Step& s : steps) {
        view->handleDirection(0, s.x, s.y);
        tickAt(s.at);
        EXPECT_EQ(view->getFocusIndex(), s.index) << s.at;
    }
    // Stick 1 moves only down and right.
    view->handleDirection(0, 0.0f, 0.0f);
    // A tick with stick 0 centred, so that it adds no moves to those of stick 1.
    tickAt(3.0);
    // Up and left leave the index at 4, and down takes it to 5.
    for (const auto& [x, y, index] : {std::tuple{0.0f, 0.5f, 4}, {-0.5f, 0.0f, 4}, {0.0f, -0.5f, 5}}) {
        view->handleDirection(1, x, y);
        tickAt(now + 0.01);
        EXPECT_EQ(view->getFocusIndex(), index) << x << "," << y;
    }
}

// A 2 x 3 grid of 20-unit cells from (50, 10), with a single control to its left at the same
// height. Outside the grid the focus steps in list order; inside, it goes by position.
TEST_F(ScreenViewTest, InsideAGridTheFocusMovesSpatially) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"grid": {"type": "grid", "grid_dimensions": [2, 3], "grid_item_template": "cell", "offset": [50, 10],
                  "anchor_from": "top_left", "anchor_to": "top_left"}},
        {"left": {"type": "input_panel", "focus_enabled": true, "size": [10, 10], "offset": [5, 10],
                  "anchor_from": "top_left", "anchor_to": "top_left"}}]},
        "cell": {"type": "grid_item", "size": [20, 20], "anchor_from": "top_left", "anchor_to": "top_left",
                 "controls": [{"hit": {"type": "input_panel", "focus_enabled": true}}]}})");
    // Finds a cell by the column and row its component holds, because the order of the children
    // does not follow the rows. Gives the focusable control in it, or null if there is no such
    // cell.
    const auto cell = [this](int column, int row) {
        for (const auto& item : control("grid")->getChildren()) {
            const GridItemComponent* g = item->getComponent<GridItemComponent>();
            if (g->column == column && g->row == row) {
                return item->getChildren()[0];
            }
        }
        return std::shared_ptr<UIControl>();
    };
    // The focusables are ordered by the positions of the layout before.
    view->getContext().dirty = UIViewContext::kRelayout;
    view->tick();
    view->moveFocus(FocusDirection::Down);
    // It shares y 10 with the first row of cells and lies further left, so it is first in the
    // list.
    EXPECT_EQ(focused(), control("left"));
    view->moveFocus(FocusDirection::Down);
    EXPECT_EQ(focused(), cell(0, 0));
    // Inside the grid the moves are spatial.
    view->moveFocus(FocusDirection::Down);
    // In list order the next one would be cell (1, 0), which has the same y; only a spatial move
    // reaches the cell below.
    EXPECT_EQ(focused(), cell(0, 1));
    view->moveFocus(FocusDirection::Right);
    EXPECT_EQ(focused(), cell(1, 1));
    view->moveFocus(FocusDirection::Down);
    EXPECT_EQ(focused(), cell(1, 2));
    // Nothing further right in the grid: the search goes over the whole
    // screen and wraps to its left edge.
    view->moveFocus(FocusDirection::Right);
    // The search keeps to the row, y 50 to 70, so it comes back in at cell (0, 2) and not at
    // "left", which lies at y 10 to 20.
    EXPECT_EQ(focused(), cell(0, 2));
}

// Calls findSpatialNeighbour directly, without a view, on three boxes: one in the corner, one to
// its right and one below it.
TEST_F(ScreenViewTest, SpatialSearchesTable) {
    // A bare 10 x 10 control; the search needs no more than its rectangle.
    const auto box = [](float x, float y) {
        auto c = std::make_shared<UIControl>();
        c->x = x;
        c->y = y;
        c->width = 10.0f;
        c->height = 10.0f;
        return c;
    };
    const std::vector<std::shared_ptr<UIControl>> candidates = {box(0, 0), box(50, 0), box(0, 50)};
    // The place and direction a search starts from, whether it may wrap, and the index of the box
    // it should find, -1 for none. Left from the corner with wrapping comes in from the right edge
    // and finds box 1. Up from box 1 finds nothing, as it is alone in its column and never finds
    // itself. Right from box 2 finds nothing, since box 1 is not in its row.
    struct Case {
        float x, y;
        FocusDirection direction;
        bool wrap;
        int expected;
    } cases[] = {
        {0, 0, FocusDirection::Right, false, 1},   {0, 0, FocusDirection::Down, false, 2},
        {0, 0, FocusDirection::Left, false, -1},   {0, 0, FocusDirection::Left, true, 1},
        {50, 0, FocusDirection::Up, true, -1},     {5, 5, FocusDirection::Up, false, 0},
        {0, 50, FocusDirection::Right, false, -1}, {1e30f, 0, FocusDirection::Left, false, -1},
    };
    for (const Case& c : cases) {
        // The area the search wraps in runs from 0 to 100 both ways.
        FocusSearch search{c.x, c.y, 10.0f, 10.0f, c.direction, nullptr, c.wrap, 0.0f, 100.0f, 0.0f, 100.0f};
        // The focused control is worked out from the start position. The cases at (5, 5) and far
        // out to the right lie on no box and leave it null, so a search can also start from a free
        // spot.
        search.focused = c.x == 0 && c.y == 0 ? candidates[0].get() : nullptr;
        if (c.x == 50 && c.y == 0) {
            search.focused = candidates[1].get();
        } else if (c.x == 0 && c.y == 50) {
            search.focused = candidates[2].get();
        }
        const std::shared_ptr<UIControl> found = findSpatialNeighbour(search, candidates);
        // Turns the box found into its index in the candidates, to compare with the table.
        const int index = found == nullptr
                              ? -1
                              : static_cast<int>(std::find(candidates.begin(), candidates.end(), found) -
                                                 candidates.begin());
        EXPECT_EQ(index, c.expected) << c.x << "," << c.y << " " << static_cast<int>(c.direction);
    }
}

// Three tabs of the default group with the contents p0 to p2, and one tab of group 1 with q. q has
// to stay visible throughout, even when t1, which has the same tab_index as "other", is selected.
TEST_F(ScreenViewTest, TabsSwitchWithinTheirGroupAndMoveTheFocusDown) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"other": {"type": "tab", "tab_group": 1, "tab_index": 1, "tab_content": "q"}},
        {"t0": {"type": "tab", "tab_index": 0, "tab_content": "p0", "focus_enabled": true, "size": [10, 10],
                "anchor_from": "top_left", "anchor_to": "top_left", "offset": [0, 0],
                "button_mappings": [{"from_button_id": "button.menu_ok", "to_button_id": "button.menu_ok",
                                     "condition": "focus"}]}},
        {"t1": {"type": "tab", "tab_index": 1, "tab_content": "p1", "visible": false}},
        {"t2": {"type": "tab", "tab_index": 2, "tab_content": "p2", "focus_enabled": true, "size": [10, 10],
                "anchor_from": "top_left", "anchor_to": "top_left", "offset": [0, 20]}},
        {"p0": {"type": "panel"}}, {"p1": {"type": "panel", "visible": false}},
        {"p2": {"type": "panel", "visible": false}}, {"q": {"type": "panel"}}]}})");
    const auto shown = [this] {
        return std::array{control("p0")->visible, control("p1")->visible, control("p2")->visible,
                          control("q")->visible};
    };
    // No control in this tree maps the button, and the press leaves the contents as they are.
    press("button.menu_tab_left");
    EXPECT_EQ(shown(), (std::array{true, false, false, true}));
    // The same event a view-scoped mapping would send, built by hand. It selects tab_index 1 after
    // 0.
    UIEvent next;
    next.type = UIEventType::Button;
    next.scope = MappingScope::View;
    next.pressed = 1;
    next.buttonId = id("button.menu_tab_right");
    view->handleButtonEvent(next);
    // The invisible tab's content is shown; no wrap-around past the last.
    EXPECT_EQ(shown(), (std::array{false, true, false, true}));
    // The switch itself only marks the work; the layout and the focus move follow in the next
    // tick.
    EXPECT_EQ(view->getContext().dirty, UIViewContext::kRelayoutAndFocusDown);
    view->tick();
    EXPECT_TRUE(view->isFocusMode());

    // A press on the focused tab selects it.
    view->tick();
    // Bounded, so that a tab which never gets the focus fails the check below instead of looping
    // on.
    for (int i = 0; i < 10 && focused() != control("t0"); ++i) {
        view->moveFocus(FocusDirection::Down);
    }
    ASSERT_EQ(focused(), control("t0"));
    // t0 maps menu_ok only while it has the focus, which is why the loop had to come first.
    press("button.menu_ok");
    // p1 is hidden and p0 is back; q of the other group has not changed.
    EXPECT_EQ(shown(), (std::array{true, false, false, true}));
}

// Four rows of 100 in a panel of 100, with the focusable part in the bottom of each row, from 70
// to 100. Moving the focus to a row outside the panel has to move the scroll bar's box and the
// list with it.
TEST_F(ScreenViewTest, AFocusedItemBelowItsClipPanelScrollsIntoView) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"clip": {"type": "panel", "size": [100, 100], "clips_children": true, "anchor_from": "top_left",
                  "anchor_to": "top_left", "controls": [
          {"list": {"type": "grid", "grid_dimensions": [1, 4], "grid_item_template": "row",
                    "anchor_from": "top_left", "anchor_to": "top_left"}},
          {"bar@t.bar": {}}]}}]},
        "row": {"type": "grid_item", "size": [90, 100], "anchor_from": "top_left", "anchor_to": "top_left",
                "controls": [{"hit": {"type": "input_panel", "focus_enabled": true, "size": [90, 30],
                                      "offset": [0, 70], "anchor_from": "top_left", "anchor_to": "top_left"}}]},
        "bar": {"type": "scrollbar", "size": [10, "100%"], "anchor_from": "top_right", "anchor_to": "top_right",
                "scrollbar_box": "box", "controls": [{"box": {"type": "scrollbar_box", "contained": true,
                  "draggable": "vertical", "anchor_from": "top_left", "anchor_to": "top_left"}}]}})",
         200.0f, 200.0f);
    // The box shows the visible quarter of the 400-high content.
    EXPECT_EQ(control("box")->height, 25.0f);
    // The focusables are ordered by the positions of the layout before.
    view->getContext().dirty = UIViewContext::kRelayout;
    view->tick();
    view->moveFocus(FocusDirection::Down);
    // The first hit area ends at 100, level with the panel's bottom, so nothing scrolls.
    EXPECT_EQ(control("box")->getComponent<LayoutComponent>()->dragOffsetY, 0.0f);
    // The second item's hit area ends at 200, 100 below the panel: in the
    // box's terms 100 / (400 - 100) x 100, and the content follows the box
    // by fy = 33.3 / (100 - 25) of its 300-unit range.
    view->moveFocus(FocusDirection::Down);
    EXPECT_NEAR(control("box")->getComponent<LayoutComponent>()->dragOffsetY, 100.0f / 3.0f, 0.01f);
    EXPECT_NEAR(control("list")->y, -400.0f / 3.0f, 0.01f);
    // The second hit area started at 170; less the 133.3 the list has moved up, that leaves 36.7,
    // inside the panel.
    EXPECT_NEAR(focused()->y, 110.0f / 3.0f, 0.01f);
}

// The wheel over a clipped list scrolls it a row a notch, its scroll bar's
// box along; a dragged box leaves the list where the box ends.
TEST_F(ScreenViewTest, TheWheelAndTheDraggedBoxScrollAClippedList) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"clip": {"type": "panel", "size": [100, 100], "clips_children": true, "anchor_from": "top_left",
                  "anchor_to": "top_left", "controls": [
          {"list": {"type": "grid", "grid_dimensions": [1, 4], "grid_item_template": "row",
                    "anchor_from": "top_left", "anchor_to": "top_left"}},
          {"bar@t.bar": {}}]}}]},
        "row": {"type": "grid_item", "size": [90, 100], "anchor_from": "top_left", "anchor_to": "top_left"},
        "bar": {"type": "scrollbar", "size": [10, "100%"], "anchor_from": "top_right", "anchor_to": "top_right",
                "scrollbar_box": "box", "z_order": 8, "controls": [{"box": {"type": "scrollbar_box",
                  "contained": true, "draggable": "vertical", "anchor_from": "top_left", "anchor_to": "top_left",
                  "z_order": 9, "button_mappings": [{"from_button_id": "button.menu_select",
                    "to_button_id": "button.menu_select", "condition": "gesture"}]}}]}})",
         200.0f, 200.0f);
    // The component stays the same through the whole test, so one reference can follow the box.
    LayoutComponent& box = *control("box")->getComponent<LayoutComponent>();
    // The box is 25 high in a bar of 100 and can travel 75, while the list can travel 300: one
    // unit of the box is four of the list.
    ASSERT_EQ(control("box")->height, 25.0f);
    // The amount of one notch as handleDirection gets it for the wheel, which is direction 2.
    // Negative scrolls down.
    constexpr float kNotch = 120.0f / 127.0f;
    // Away from the list the wheel does nothing.
    view->handlePointer(150.0f, 50.0f);
    view->handleDirection(2, 0.0f, -kNotch);
    EXPECT_EQ(control("list")->y, 0.0f);
    // Over it, a notch down moves the list a row of 100: a third of the 300
    // it can scroll, and the box a third of its 75.
    view->handlePointer(50.0f, 50.0f);
    view->handleDirection(2, 0.0f, -kNotch);
    // No tick in between: the wheel moves the list and the box at once.
    EXPECT_NEAR(control("list")->y, -100.0f, 0.01f);
    EXPECT_NEAR(box.dragOffsetY, 25.0f, 0.01f);
    view->handleDirection(2, 0.0f, kNotch);
    EXPECT_NEAR(control("list")->y, 0.0f, 0.01f);
    // Up at the top stays there.
    view->handleDirection(2, 0.0f, kNotch);
    // The list is at its upper end already, so a further notch up does not push it below the
    // panel's top.
    EXPECT_NEAR(control("list")->y, 0.0f, 0.01f);

    // The box dragged to the bottom in one move: on its release the list
    // shows its last row.
    view->handlePointer(95.0f, 10.0f);
    // x 95 lies in the bar, which covers 90 to 100, and y 10 in the box, which covers 0 to 25, so
    // the press takes hold of the box.
    view->handleButton(id("button.menu_select"), true);
    view->handlePointer(95.0f, 190.0f);
    // The pointer went 180 down, but the contained box stops at 100 - 25 = 75.
    EXPECT_EQ(box.dragOffsetY, 75.0f);
    view->handleButton(id("button.menu_select"), false);
    // A box at the end of its 75 means a list at the end of its 300.
    EXPECT_NEAR(control("list")->y, -300.0f, 0.01f);
}

// Renders into a context that records its calls as text, so the sequence can be checked without
// any graphics. The controls are declared in a different order from the one they are drawn in.
TEST_F(ScreenViewTest, DrawingGroupsBatchesByLayerAndOpacityAndClipsRegions) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"s1": {"type": "image", "nineslice_size": 0.0, "texture": "a.png", "size": [10, 10], "anchor_from": "top_left",
                "anchor_to": "top_left"}},
        {"faint": {"type": "image", "nineslice_size": 0.0, "texture": "a.png", "alpha": 0.5, "size": [10, 10]}},
        {"t1": {"type": "label", "text": "x"}},
        {"s2": {"type": "image", "nineslice_size": 0.0, "texture": "a.png", "size": [10, 10], "anchor_from": "top_left",
                "anchor_to": "top_left", "offset": [20, 0]}},
        {"top": {"type": "image", "nineslice_size": 0.0, "texture": "b.png", "z_order": 5}},
        {"clip": {"type": "image", "nineslice_size": 0.0, "texture": "never.png", "clips_children": true, "size": [50, 50],
                  "anchor_from": "top_left", "anchor_to": "top_left", "controls": [
          {"inner": {"type": "panel", "clips_children": true, "size": [100, 20], "offset": [10, 10],
                     "anchor_from": "top_left", "anchor_to": "top_left",
                     "controls": [{"deep": {"type": "image", "nineslice_size": 0.0, "texture": "c.png"}}]}}]}},
        {"gone": {"type": "image", "nineslice_size": 0.0, "texture": "d.png", "visible": false}}]}})");
    RecordingRenderContext context;
    view->render(context);
    std::vector<std::string> order;
    // Reduces each call to what the order needs: the texture's name for an image, which is five
    // characters long for all of them here, and the first word for text, stencil and flush calls.
    // Other calls are left out.
    for (const std::string& call : context.calls) {
        if (call.rfind("image", 0) == 0) {
            order.push_back(call.substr(6, 5));
        } else if (call.rfind("text", 0) == 0 || call.rfind("stencil", 0) == 0 || call == "flushImages") {
            order.push_back(call.substr(0, call.find(' ')));
        }
    }
    // Layer 0: both opaque sprites and the text share a batch, the faint
    // sprite comes next; layer 5 after; the clip regions last, nested.
    EXPECT_EQ(order,
              (std::vector<std::string>{"stencil0", "a.png", "a.png", "flushImages", "text", "a.png",
                                        "flushImages", "b.png", "flushImages", "stencil+", "stencilfill",
                                        "stencil+", "stencilfill", "c.png", "flushImages", "stencil0"}));
    // The inner panel reaches from 10 to 110 across, but its region is cut at 50, the edge of the
    // outer one. "never.png" is missing from the order above because a clipping image marks its
    // region instead of being drawn.
    EXPECT_EQ(context.only("stencilfill"),
              (std::vector<std::string>{"stencilfill 0,0-50,50", "stencilfill 10,10-50,30"}));
}

// Two controls, the screen and "b" in its corner, with the pointer over "b".
TEST_F(ScreenViewTest, TheDebugOverlayMarksEveryControlAndDescribesTheHoveredOne) {
    open(R"({"namespace": "t", "screen": {"type": "screen", "controls": [
        {"b": {"type": "input_panel", "size": [20, 10], "anchor_from": "top_left", "anchor_to": "top_left"}}]}})");
    view->handlePointer(5.0f, 5.0f);
    // A static member, so it holds for every view. It is switched off right after the render,
    // before a failing ASSERT could leave the test with it still on.
    ScreenView::debugOverlay = true;
    RecordingRenderContext context;
    view->render(context);
    ScreenView::debugOverlay = false;
    // The child's rectangle comes before its parent's.
    EXPECT_EQ(context.only("fill"), (std::vector<std::string>{"fill 0,0-20,10", "fill 0,0-200,100"}));
    const std::vector<std::string> texts = context.only("text");
    // Both controls are marked, but only the hovered one is described.
    ASSERT_EQ(texts.size(), 1u);
    // The text's own rectangle is the control's 0,0-20,10 drawn in by one unit on each side.
    EXPECT_EQ(texts[0], "text Name: b\nParent: screen\nSize: 20, 10\nPosition: 0, 0\nZ Layer: 0\n 1,1-19,9");
}

} // namespace
