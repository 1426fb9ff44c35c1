/*
 * Feeds hand-built UI events to the inventory controller and checks what ends up on the cursor, in
 * the player's inventory and in the crafting grid. A click is a press and a release; a hold puts
 * timer ticks between the two, and a drag puts hover events there. The fixture and the controller
 * share one screen model, so a test can fill the grid directly and read the outcome through the
 * controller's bindings. Cells of the main inventory begin at container slot 18: cell 0 is slot
 * 18, cell 5 is slot 23.
 */
#include "client/gui/screens/controllers/InventoryScreenController.h"

#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "world/item/crafting/Recipes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kPlanks = 5;
constexpr int kStick = 280;
constexpr int kLeatherHelmet = 298;

class InventoryScreenControllerTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    void SetUp() override {
        HudTestEnvironment::SetUp();
        model = std::make_shared<KubrinScreenModel>(*client);
        controller = std::make_unique<InventoryScreenController>(model);
        controller->onOpen();
    }
    // The controller goes first, because its destruction hands carried items back through the
    // model to the player, and both must still exist then.
    void TearDown() override {
        controller.reset();
        model.reset();
        Recipes::teardown();
        HudTestEnvironment::TearDown();
    }

    void put(int slot, int id, int count) {
        ItemInstance stack(id, count, 0);
        player->inventory.setItem(slot, &stack);
    }
    int countAt(int slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        return stack != nullptr ? stack->count : 0;
    }
    // Counts container slots 9 to 53 and leaves out the cursor and the crafting grid. Slots 0 to 8
    // are links to other slots, so including them would count a linked stack twice.
    int total(int id) {
        int n = 0;
        for (int slot = 9; slot < 54; ++slot) {
            const ItemInstance* stack = player->inventory.getItem(slot);
            n += stack != nullptr && stack->getId() == id ? stack->count : 0;
        }
        return n;
    }

    // The cell travels in the event's property bag, as it does for a control inside a collection;
    // a button outside any collection passes -1.
    UIEvent press(const std::string& name, int cell, bool down) const {
        UIEvent event;
        event.type = UIEventType::Button;
        event.buttonId = buttonId(name);
        event.pressed = down ? 1 : 0;
        event.properties = std::make_shared<PropertyBag>();
        event.properties->setInt("#collection_index", cell);
        return event;
    }
    // A hover also names its collection, since the cell index alone does not tell the main
    // inventory from the hot bar or the armour.
    static UIEvent hover(const std::string& collection, int cell) {
        UIEvent event;
        event.type = UIEventType::Hover;
        event.hovered = 1;
        event.properties = std::make_shared<PropertyBag>();
        event.properties->setInt("#collection_index", cell);
        event.properties->setString("#collection_name", collection);
        return event;
    }
    // The moved flag separates a pointer that rests, which lets the hold go on, from one that has
    // moved, which ends it.
    static UIEvent holdTick(bool moved) {
        UIEvent event;
        event.type = UIEventType::HoldTimer;
        event.moved = moved ? 1 : 0;
        return event;
    }
    // A click (press and release) on a cell.
    ScreenControllerResult click(const std::string& name, int cell) {
        controller->handleEvent(press(name, cell, true));
        // Only the release's result is returned; a test that needs the result of the press sends
        // the two events itself.
        return controller->handleEvent(press(name, cell, false));
    }
    // Each call binds into a fresh bag, so a value left by an earlier binding cannot pass for this
    // one.
    Json::Value bound(const std::string& binding) {
        PropertyBag bag;
        controller->bind(binding, "v", bag);
        return bag.get("v");
    }

    std::shared_ptr<KubrinScreenModel> model;
    std::unique_ptr<InventoryScreenController> controller;
};

} // namespace

// Holding a press on a stack of 64 takes more the longer it is held.
TEST_F(InventoryScreenControllerTest, PressAndHoldTakesPartOfAStack) {
    put(18, kStick, 64);
    const ScreenControllerResult start =
        controller->handleEvent(press("button.inventory_take_all_place_all", 0, true));
    EXPECT_EQ(start.code, ScreenControllerResult::kStartHold);
    EXPECT_EQ(start.noTimer, 0);
    // The first wait is longer than the later ones: 0.3 before the first tick, then 1.5 / 64,
    // about 0.023, for each item, so counting through the full stack takes 1.5 more.
    EXPECT_FLOAT_EQ(start.repeatInterval, 0.3f);
    for (int tick = 1; tick <= 3; ++tick) {
        const ScreenControllerResult held = controller->handleEvent(holdTick(false));
        EXPECT_EQ(held.code, ScreenControllerResult::kKeepHolding);
        EXPECT_FLOAT_EQ(held.repeatInterval, 1.5f / 64.0f);
        EXPECT_EQ(controller->holdAmount, tick);
    }
    EXPECT_TRUE(bound("#progress_bar_visible").asBool());
    EXPECT_FLOAT_EQ(bound("#progress_bar_total_amount").asFloat(), 64.0f);
    EXPECT_EQ(controller->handleEvent(press("button.inventory_take_all_place_all", 0, false)).code,
              ScreenControllerResult::kStopHolding);
    // The release takes as many items as there were ticks: three go to the cursor and 64 - 3 = 61
    // stay.
    EXPECT_EQ(controller->cursorStack.count, 3);
    EXPECT_EQ(countAt(18), 61);
    EXPECT_FALSE(bound("#progress_bar_visible").asBool()) << "hidden while a stack is carried";
    // The item id sits above the low sixteen bits, which are zero here because the sticks have aux
    // 0.
    EXPECT_EQ(bound("#crafting_selected_item").asInt(), kStick << 16);
    EXPECT_EQ(bound("#button_a_description").asString(), "Place");

    // A pointer that moves cancels the hold: the release takes nothing.
    controller->cursorStack = ItemInstance();
    // Puts the controller back to carrying nothing, with no source cell. The three sticks are
    // discarded, not returned, so the slot still has to hold 61 at the end.
    controller->cursorCell = -1;
    controller->handleEvent(press("button.inventory_take_all_place_all", 0, true));
    controller->handleEvent(holdTick(false));
    EXPECT_EQ(controller->handleEvent(holdTick(true)).code, ScreenControllerResult::kStopHolding);
    controller->handleEvent(press("button.inventory_take_all_place_all", 0, false));
    EXPECT_TRUE(controller->cursorStack.isNull());
    EXPECT_EQ(countAt(18), 61);
}

TEST_F(InventoryScreenControllerTest, DraggingSpreadsTheCarriedStackAndCoalescingGathers) {
    put(18, kStick, 9);
    // With no timer tick between press and release, the click takes the whole stack.
    click("button.inventory_take_all_place_all", 0);
    ASSERT_EQ(controller->cursorStack.count, 9);
    EXPECT_EQ(controller->cursorCell, 0);

    // Press on cell 1, drag over 2 and 3 (and back over 2): three each.
    controller->handleEvent(press("button.inventory_take_all_place_all", 1, true));
    EXPECT_EQ(controller->handleEvent(hover("inventory_items", 2)).code, ScreenControllerResult::kNothing);
    controller->handleEvent(hover("inventory_items", 3));
    // Coming back to cell 2 must not enter it twice: nine over three cells gives three each, while
    // four entries would bring the share down to two.
    controller->handleEvent(hover("inventory_items", 2));
    controller->handleEvent(press("button.inventory_take_all_place_all", 3, false));
    EXPECT_EQ(countAt(19), 3);
    EXPECT_EQ(countAt(20), 3);
    EXPECT_EQ(countAt(21), 3);
    EXPECT_TRUE(controller->cursorStack.isNull());

    // Coalescing on the cell the stack came from gathers the rest.
    click("button.inventory_take_all_place_all", 1);
    // Taking the three from cell 1 makes it the source cell, which is what lets the next click on
    // it gather: 3 on the cursor and 3 from each of the other two cells make 9.
    ASSERT_EQ(controller->cursorStack.count, 3);
    click("button.inventory_coalesce_stack", 1);
    EXPECT_EQ(controller->cursorStack.count, 9);
    // Elsewhere it places.
    click("button.inventory_coalesce_stack", 5);
    EXPECT_EQ(countAt(23), 9);
    EXPECT_TRUE(controller->cursorStack.isNull());
}

TEST_F(InventoryScreenControllerTest, CollectionsArmourAndTheHotBarWhileOpen) {
    // The hot bar shows container slots 9 to 17 while the view is open.
    put(30, kPlanks, 3);
    player->inventory.linkSlot(0, 30);
    // The fixture opened the view before this link existed. Opening again moves the linked planks
    // from slot 30 to slot 9, the first hot-bar cell.
    controller->onOpen();
    PropertyBag bag;
    controller->bindCollection("hotbar_items", 0, "#item_id_aux", "v", bag);
    EXPECT_EQ(bag.get("v").asInt(), kPlanks << 16);
    controller->bindCollection("hotbar_items", 0, "#inventory_stack_count", "v", bag);
    EXPECT_EQ(bag.get("v").asString(), "3");
    controller->bindCollection("inventory_items", 0, "#item_id_aux", "v", bag);
    // An empty cell binds -1, so it cannot be mistaken for an item.
    EXPECT_EQ(bag.get("v").asInt(), -1);

    // The armour placeholder shows only for an empty slot.
    controller->bindCollection("armor_items", 0, "#visible", "v", bag);
    EXPECT_TRUE(bag.get("v").asBool());
    put(18, kLeatherHelmet, 1);
    click("button.inventory_take_all_place_all", 0);
    click("button.armor_take_place", 0);
    ASSERT_NE(player->getArmor(0), nullptr);
    controller->bindCollection("armor_items", 0, "#visible", "v", bag);
    EXPECT_FALSE(bag.get("v").asBool());
    controller->bindCollection("armor_items", 0, "#item_id_aux", "v", bag);
    EXPECT_EQ(bag.get("v").asInt(), kLeatherHelmet << 16);

    // The crafting output follows the grid.
    EXPECT_EQ(bound("#survival_crafting_output_item").asInt(), -1);
    for (int cell = 0; cell < 4; ++cell) {
        // The grid is written without any event to the controller, so the output binding must
        // reflect the grid as it stands when it is asked.
        model->craftingGrid[static_cast<size_t>(cell)] = ItemInstance(kPlanks, 1, 0);
    }
    EXPECT_EQ(bound("#survival_crafting_output_item").asInt(), 58 << 16);
    click("button.crafting_out_take_one", -1);
    EXPECT_EQ(controller->cursorStack.getId(), 58);
    // Each cell held a single plank, so one craft uses the cell up and leaves a null stack.
    EXPECT_TRUE(model->craftingGrid[0].isNull());
}

// The exit button drops what is carried and in the grid; any other way of
// closing gives it back to the inventory.
TEST_F(InventoryScreenControllerTest, NothingIsLostWhenTheViewGoes) {
    put(18, kStick, 5);
    click("button.inventory_take_all_place_all", 0);
    model->craftingGrid[1] = ItemInstance(kPlanks, 2, 0);
    // Destroying the controller stands for a close without the exit button, with five sticks
    // carried and two planks in the grid.
    controller.reset();
    EXPECT_EQ(total(kStick), 5);
    EXPECT_EQ(total(kPlanks), 2);
    EXPECT_TRUE(model->craftingGrid[1].isNull());

    controller = std::make_unique<InventoryScreenController>(model);
    // Slot 18 is filled again, so any sticks still counted at the end must be ones that were
    // returned to another slot.
    put(18, kStick, 5);
    click("button.inventory_take_all_place_all", 0);
    ASSERT_EQ(controller->cursorStack.count, 5);
    model->craftingGrid[1] = ItemInstance(kPlanks, 2, 0);
    UIEvent exit;
    exit.type = UIEventType::Button;
    exit.buttonId = buttonId("button.menu_exit");
    exit.pressed = 1;
    EXPECT_EQ(controller->handleEvent(exit).code, ScreenControllerResult::kStop);
    EXPECT_TRUE(controller->cursorStack.isNull());
    EXPECT_TRUE(model->craftingGrid[1].isNull());
    // The two planks and five sticks found here are those returned in the first half; the second
    // batch has left the inventory.
    EXPECT_EQ(total(kPlanks), 2) << "dropped at the player, not put back";
    EXPECT_EQ(total(kStick), 5);
}
