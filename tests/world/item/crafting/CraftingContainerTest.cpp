/*
 * Checks the crafting grid as a container: its bounds, its removals, and the counting and listing
 * of its stacks. A small grid covers the bounds and a full-sized one the shared operations.
 */
#include "world/item/crafting/CraftingContainer.h"

#include "support/CraftingGrid.h"

#include <gtest/gtest.h>

namespace {

class CraftingContainerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }
};

} // namespace

TEST_F(CraftingContainerTest, TheGridKeepsToItsCells) {
    CraftingContainer grid(2, 2);
    EXPECT_EQ(grid.getContainerSize(), 4);
    EXPECT_EQ(grid.getName(), "Crafting");
    EXPECT_EQ(grid.getMaxStackSize(), 64);
    for (int i = 0; i < 9; ++i) {
        // The loop runs past the four cells on purpose: writes to 4 to 8 must be dropped without
        // disturbing cells 0 to 3.
        grid.setItem(i, ItemInstance(4, 3, 0));
    }
    EXPECT_NE(grid.getItem(3), nullptr);
    for (const int outside : {4, 8, 100, -1}) {
        EXPECT_EQ(grid.getItem(outside), nullptr) << outside;
    }
    // Removing the whole count leaves the cell empty, not a stack of 0.
    grid.removeItem(0, 3);
    EXPECT_EQ(grid.getItem(0), nullptr);
    grid.removeItem(1, 1);
    EXPECT_EQ(grid.getItem(1)->count, 2);
    // Nothing is compared here; removing from outside the grid only has to return normally.
    grid.removeItem(7, 1);
}

TEST_F(CraftingContainerTest, SharedOperationsCountByTileIdAndSkipInvalidStacks) {
    CraftingContainer grid(3, 3);
    grid.setItem(0, ItemInstance(4, 3, 0));
    grid.setItem(1, ItemInstance(4, 2, 1));
    grid.setItem(2, ItemInstance(280, 5, 0));
    ItemInstance invalid(4, 9, 0);
    invalid.valid = false;
    grid.setItem(3, invalid);
    // 3 + 2 = 5 over two different aux values; the 9 of the invalid stack are left out.
    EXPECT_EQ(grid.getItemCount(4), 5);
    EXPECT_EQ(grid.getItemCount(280), 5);
    const std::vector<ItemInstance> copies = grid.getSlotCopies();
    ASSERT_EQ(copies.size(), 9u);
    // An empty cell is a null stack among the copies but a null pointer among the slots, so
    // callers must test each list in its own way.
    EXPECT_TRUE(copies[8].isNull());
    EXPECT_EQ(copies[2].count, 5);
    const std::vector<const ItemInstance*> slots = grid.getSlots();
    ASSERT_EQ(slots.size(), 9u);
    EXPECT_EQ(slots[8], nullptr);
}
