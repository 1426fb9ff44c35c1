/*
 * Calls the inventory and crafting model directly, with no controller between. The tests arrange
 * stacks in the player's container slots or the crafting grid, call one operation and read the
 * slots back; operations that involve the hand take the carried stack and mostly return what is
 * left of it. The model's cell index is the container slot minus 9, so index 11 is slot 20 and
 * index 3 is slot 12. The crafting result is derived from the grid, so a test that writes the grid
 * itself updates the result before reading or crafting it.
 */
#include "client/gui/screens/models/KubrinScreenModel.h"

#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "world/item/crafting/Recipes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPlanks = 5;
constexpr int kSand = 12;
constexpr int kSandstone = 24;
constexpr int kWorkbench = 58;
constexpr int kStick = 280;
constexpr int kLeatherHelmet = 298;

using Model = KubrinScreenModel;

// The model over a hosted game's survival player; ids of the stand-in item
// registry.
class KubrinScreenModelTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    void SetUp() override {
        HudTestEnvironment::SetUp();
        model = std::make_unique<KubrinScreenModel>(*client);
        // Links the hot bar to container slots 9 to 17, the arrangement the model works with while
        // the view is open.
        model->resetHotbarLinks();
    }
    void TearDown() override {
        model.reset();
        Recipes::teardown();
        HudTestEnvironment::TearDown();
    }

    // Container slot `slot` holds `count` of `id`.
    void put(int slot, int id, int count, int aux = 0) {
        ItemInstance stack(id, count, aux);
        player->inventory.setItem(slot, &stack);
    }
    int countAt(int slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        return stack != nullptr ? stack->count : 0;
    }
    int idAt(int slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        return stack != nullptr ? stack->getId() : 0;
    }
    // Puts one item in each of slots 9 to 44, the hot bar and the main inventory, so no cell is
    // empty. The stacks are not full, so another item of the same id could still merge.
    void fillInventory(int id) {
        for (int slot = 9; slot < 45; ++slot) {
            put(slot, id, 1);
        }
    }

    std::unique_ptr<KubrinScreenModel> model;
};

} // namespace

// Main-inventory cells are container slots 18 to 44 (index + 9 is what the
// controller passes), hot-bar cells 9 to 17.
TEST_F(KubrinScreenModelTest, TakeAndPlaceByMode) {
    // The stack returned by the action is the hand, and its count is compared with handCount. The
    // slot is the container slot to inspect; its default, 20, is the cell with index 11.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<ItemInstance()> act;
        int handCount;
        int cellCount;
        int cellId;
        int slot = 20;
    };
    // The lambdas run only in the loop below, after the inventory is cleared, so no case sees
    // another's stacks. Half rounds down, five giving two and leaving three, except that a single
    // item is taken whole, since half of it would be nothing. For placing, mode 0 puts down one
    // item.
    const Case cases[] = {
        {"half of one takes it", [&] { put(20, kStick, 1); },
         [&] { return model->takeItems(11, Model::kTakeHalf, Model::MainInventory); }, 1, 0, 0},
        {"half of five takes two", [&] { put(20, kStick, 5); },
         [&] { return model->takeItems(11, Model::kTakeHalf, Model::MainInventory); }, 2, 3, kStick},
        {"one of five", [&] { put(10, kStick, 5); },
         [&] { return model->takeItems(1, Model::kTakeOne, Model::Hotbar); }, 1, 4, kStick, 10},
        {"a count beyond the stack takes the stack", [&] { put(10, kStick, 5); },
         [&] { return model->takeItemCount(1, 9, Model::Hotbar); }, 5, 0, 0, 10},
        {"one onto a full stack leaves the hand", [&] { put(20, kStick, 64); },
         [&] { return model->placeItems(11, 0, ItemInstance(kStick, 7, 0), Model::MainInventory); }, 7, 64,
         kStick},
        {"all onto a stack fills it to the limit", [&] { put(20, kStick, 60); },
         [&] {
             // Sixty and ten exceed the limit of 64, so four go in and six stay in the hand.
             return model->placeItems(11, Model::kPlaceAll, ItemInstance(kStick, 10, 0),
                                      Model::MainInventory);
         },
         6, 64, kStick},
        {"one onto an empty cell", [] {},
         [&] { return model->placeItems(11, 0, ItemInstance(kStick, 10, 0), Model::MainInventory); }, 9, 1,
         kStick},
        {"another item swaps with the hand", [&] { put(20, kPlanks, 3); },
         [&] {
             // Different items cannot merge, so the whole stacks change places: the three planks
             // come back as the hand and the ten sticks fill the cell.
             return model->placeItems(11, Model::kPlaceAll, ItemInstance(kStick, 10, 0),
                                      Model::MainInventory);
         },
         3, 10, kStick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->inventory.clearInventory(-1);
        c.arrange();
        const ItemInstance hand = c.act();
        // An empty hand may come back as a null stack, so it is counted as zero without reading
        // its count.
        EXPECT_EQ(hand.isNull() ? 0 : hand.count, c.handCount);
        EXPECT_EQ(countAt(c.slot), c.cellCount);
        EXPECT_EQ(idAt(c.slot), c.cellId);
    }
}

TEST_F(KubrinScreenModelTest, QuickMovesEquipArmourAndCrossToTheOtherPart) {
    // A helmet from the main inventory with the head free is worn.
    put(20, kLeatherHelmet, 1);
    model->quickMove(11, Model::MainInventory);
    ASSERT_NE(player->getArmor(0), nullptr);
    EXPECT_EQ(player->getArmor(0)->getId(), kLeatherHelmet);
    EXPECT_EQ(countAt(20), 0);

    // With the head taken it goes to the hot bar.
    put(20, kLeatherHelmet, 1);
    model->quickMove(11, Model::MainInventory);
    // Slot 9 is the first hot-bar cell and is empty here, so the second helmet lands there.
    EXPECT_EQ(idAt(9), kLeatherHelmet);

    // A hot-bar stack merges into the main inventory's stack first.
    put(30, kStick, 60);
    put(12, kStick, 10);
    // Index 3 is slot 12. Four of its ten sticks top slot 30 up to 64, and the other six go to
    // slot 18, the first empty cell of the main inventory.
    model->quickMove(3, Model::Hotbar);
    EXPECT_EQ(countAt(30), 64);
    EXPECT_EQ(countAt(18), 6);
    EXPECT_EQ(countAt(12), 0);

    // With no room anywhere the stack stays.
    fillInventory(kPlanks);
    // The sticks replace the plank in slot 12, which leaves no empty cell and no other stick stack
    // to merge with.
    put(12, kStick, 10);
    model->quickMove(3, Model::Hotbar);
    EXPECT_EQ(countAt(12), 10);
}

// Each cell gets an equal share on top of its count when the drag reached
// it, never past the stack limit; the hand keeps the rest.
TEST_F(KubrinScreenModelTest, DraggingSpreadsTheHandWithinTheStackLimit) {
    struct Case {
        const char* what;
        // Serves both as the size of the carried stack and as the amount to share out.
        int amount;
        std::vector<int> startCounts; // main-inventory cells 0, 1, 2...
        std::vector<int> endCounts;
        int hand;
    };
    // The share is the amount divided by the number of cells, rounded down: ten over three gives
    // three each and leaves one. For 64 over two cells it is 32; the cell at 60 has room for only
    // 4, the other takes its 32, and 64 - 36 = 28 return to the hand. What a full cell cannot take
    // is not passed on to the others.
    const Case cases[] = {
        {"ten over three", 10, {0, 0, 0}, {3, 3, 3}, 1},
        {"three over three", 3, {0, 0, 0}, {1, 1, 1}, 0},
        {"a cell near full takes only its room", 64, {60, 0}, {64, 32}, 28},
        {"full cells past the limit take nothing", 40, {64, 64}, {64, 64}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->inventory.clearInventory(-1);
        std::vector<Model::DraggedCell> cells;
        for (size_t i = 0; i < c.startCounts.size(); ++i) {
            // Main-inventory cell i has index 9 + i and so container slot 18 + i, which is where
            // the counts are read back.
            const int index = 9 + static_cast<int>(i);
            if (c.startCounts[i] > 0) {
                put(index + 9, kStick, c.startCounts[i]);
            }
            cells.push_back({index, c.startCounts[i], Model::MainInventory});
        }
        const ItemInstance hand = model->distributeItems(cells, ItemInstance(kStick, c.amount, 0), c.amount);
        for (size_t i = 0; i < c.endCounts.size(); ++i) {
            EXPECT_EQ(countAt(18 + static_cast<int>(i)), c.endCounts[i]) << "cell " << i;
        }
        EXPECT_EQ(hand.isNull() ? 0 : hand.count, c.hand);
    }
    // Cells of another item are left out of the share.
    player->inventory.clearInventory(-1);
    put(18, kPlanks, 5);
    // Index 9 holds planks, so index 10 is the only cell that shares and gets all eight; had both
    // counted, it would have got four.
    const ItemInstance hand = model->distributeItems(
        {{9, 5, Model::MainInventory}, {10, 0, Model::MainInventory}}, ItemInstance(kStick, 8, 0), 8);
    EXPECT_EQ(idAt(18), kPlanks);
    EXPECT_EQ(countAt(19), 8);
    EXPECT_TRUE(hand.isNull());
}

TEST_F(KubrinScreenModelTest, TheCraftingKindChoosesTheRecipes) {
    struct Case {
        const char* what;
        int kind;
        int cellId;
        std::vector<int> cells;
        int result; // 0 none
    };
    // Cells are numbered row by row. A square of four is therefore 0, 1, 2, 3 on the 2 by 2 grid
    // but 0, 1, 3, 4 on the 3 by 3 grid. With kind 0, cell 4 lies outside the grid, which leaves
    // three planks and no recipe.
    const Case cases[] = {
        {"planks make a workbench on the 2 by 2 grid", 0, kPlanks, {0, 1, 2, 3}, kWorkbench},
        {"the 2 by 2 grid sees only its four cells", 0, kPlanks, {0, 1, 3, 4}, 0},
        {"the crafting table sees the 3 by 3 grid", 1, kPlanks, {0, 1, 3, 4}, kWorkbench},
        {"the stone cutter makes no workbench", 2, kPlanks, {0, 1, 3, 4}, 0},
        {"sandstone is a stone result", 2, kSand, {0, 1, 3, 4}, kSandstone},
        {"the crafting table makes no stone result", 1, kSand, {0, 1, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears all the cells, since a case sets only some and the rest would keep items from the
        // case before.
        model->craftingGrid.fill(ItemInstance());
        for (const int cell : c.cells) {
            model->craftingGrid[static_cast<size_t>(cell)] = ItemInstance(c.cellId, 1, 0);
        }
        model->craftingKind = c.kind;
        // Nothing watches the grid or the kind when they are set directly, so the result has to be
        // worked out again here.
        model->_updateCraftingResult();
        EXPECT_EQ(model->craftingResult.isNull() ? 0 : model->craftingResult.getId(), c.result);
    }
}

TEST_F(KubrinScreenModelTest, CraftingToHandAndIntoTheInventory) {
    for (int cell = 0; cell < 4; ++cell) {
        model->craftingGrid[static_cast<size_t>(cell)] = ItemInstance(kPlanks, 4, 0);
    }
    model->_updateCraftingResult();

    // To the hand: a stack of the result grows, another item refuses.
    ItemInstance hand = model->craftToHand(ItemInstance());
    EXPECT_EQ(hand.getId(), kWorkbench);
    EXPECT_EQ(hand.count, 1);
    // A craft takes one item from each filled cell, so the counts go from 4 to 3 and, after the
    // second craft, to 2.
    EXPECT_EQ(model->craftingGrid[0].count, 3);
    hand = model->craftToHand(hand);
    EXPECT_EQ(hand.count, 2);
    // A workbench cannot join a stick in the hand, so the stick comes back unchanged and the grid
    // keeps its two planks per cell.
    hand = model->craftToHand(ItemInstance(kStick, 1, 0));
    EXPECT_EQ(hand.getId(), kStick);
    EXPECT_EQ(model->craftingGrid[0].count, 2);

    // Craft-all stops when the results no longer fit: room for one more
    // workbench, ingredients for two.
    fillInventory(kStick);
    // Slot 44 is the last one filled above, and its stick gives way to 63 workbenches. One more
    // fits there and nowhere else.
    put(44, kWorkbench, 63);
    model->craftAll();
    EXPECT_EQ(countAt(44), 64);
    // The first craft used one plank per cell. The second was refused before it used any, or the
    // cells would now be empty.
    EXPECT_EQ(model->craftingGrid[0].count, 1);
    EXPECT_EQ(model->craftingGrid[3].count, 1);
    EXPECT_EQ(countAt(9), 1) << "nothing of the failed craft was placed";
}

TEST_F(KubrinScreenModelTest, GatheringArmourAndHotBarLinks) {
    // Gathering fills the hand from cells that are not full, then full ones.
    put(18, kStick, 64);
    put(19, kStick, 10);
    model->craftingGrid[2] = ItemInstance(kStick, 5, 0);
    // The hand starts with 1 and takes 10 from slot 19 and 5 from the grid, which makes 16. The 48
    // still needed come from the full stack, leaving 16 in slot 18.
    ItemInstance hand = model->collectMatching(ItemInstance(kStick, 1, 0));
    EXPECT_EQ(hand.count, 64);
    EXPECT_TRUE(model->craftingGrid[2].isNull());
    EXPECT_EQ(countAt(19), 0);
    EXPECT_EQ(countAt(18), 16);

    // Armour: worn only in its own slot; the previous piece comes back.
    const ItemInstance helmet(kLeatherHelmet, 1, 0);
    EXPECT_EQ(model->placeArmor(1, helmet).getId(), kLeatherHelmet) << "not the chest slot";
    EXPECT_TRUE(model->placeArmor(0, helmet).isNull());
    EXPECT_EQ(model->placeArmor(0, helmet).getId(), kLeatherHelmet);
    player->inventory.clearInventory(-1);
    fillInventory(kStick);
    model->quickMoveArmor(0);
    EXPECT_NE(player->getArmor(0), nullptr) << "no room: stays worn";
    // Opens the only free cell, so the helmet can go nowhere else.
    player->inventory.clearSlot(40);
    model->quickMoveArmor(0);
    EXPECT_EQ(player->getArmor(0), nullptr);
    EXPECT_EQ(idAt(40), kLeatherHelmet);

    // The hot bar shows slots 9 to 17 once the linked items are moved there.
    player->inventory.clearInventory(-1);
    put(30, kPlanks, 3);
    put(9, kStick, 2);
    // The two links are set to collide: hot-bar cell 0 has to end up in slot 9, which holds the
    // sticks linked to cell 1. The move must bring the planks in without losing the sticks, which
    // end in slot 10.
    player->inventory.linkSlot(0, 30);
    player->inventory.linkSlot(1, 9);
    model->moveLinkedItemsToHotbar();
    // The links are reset only after the move, because until then they are the record of which
    // stacks belong on the hot bar.
    model->resetHotbarLinks();
    EXPECT_EQ(idAt(9), kPlanks);
    EXPECT_EQ(idAt(10), kStick);
    // Slots 0 and 1 are read through their links, so they show the same stacks as slots 9 and 10.
    EXPECT_EQ(idAt(0), kPlanks);
    EXPECT_EQ(idAt(1), kStick);
    EXPECT_EQ(idAt(30), 0);
}

// However the screen goes, the hand and the grid go back or are dropped.
TEST_F(KubrinScreenModelTest, ReturningItemsLosesNothing) {
    model->craftingGrid[0] = ItemInstance(kPlanks, 3, 0);
    ItemInstance hand(kStick, 5, 0);
    // Unlike the calls that return the new hand, this one empties the caller's stack in place.
    model->returnItems(hand);
    EXPECT_TRUE(hand.isNull());
    EXPECT_TRUE(model->craftingGrid[0].isNull());
    int sticks = 0;
    int planks = 0;
    // Starts at 9 because slots 0 to 8 are links, and a returned stack in the hot bar would
    // otherwise be counted twice.
    for (int slot = 9; slot < 54; ++slot) {
        sticks += idAt(slot) == kStick ? countAt(slot) : 0;
        planks += idAt(slot) == kPlanks ? countAt(slot) : 0;
    }
    EXPECT_EQ(sticks, 5);
    EXPECT_EQ(planks, 3);
}
