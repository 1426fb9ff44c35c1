/*
 * Checks what the furnace table gives for an input stack and that a caller cannot change the table
 * through a result. The table is a shared instance built on request, and each test ends by tearing
 * it down, so the next one starts from a new table. The items must be registered before the first
 * stack is made.
 */
#include "world/item/crafting/FurnaceRecipes.h"

#include "support/CraftingGrid.h"

#include <gtest/gtest.h>

namespace {

class FurnaceRecipesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }
    void TearDown() override { FurnaceRecipes::teardown(); }
};

} // namespace

TEST_F(FurnaceRecipesTest, Results) {
    struct Case {
        const char* what;
        ItemInstance input;
        int id; // 0: nothing
        int aux;
    };
    // Some inputs give the same result for any aux, such as the logs, where even aux 7 gives
    // 263:1. Others depend on it: 349 gives a result for aux 0 and 1 but none for 2 and 3, and 98
    // only for aux 0.
    const Case cases[] = {
        {"oak log", ItemInstance(17, 1, 0), 263, 1},
        {"birch log", ItemInstance(17, 1, 2), 263, 1},
        {"acacia log, the second log tile", ItemInstance(162, 1, 0), 263, 1},
        {"a log of an unknown kind", ItemInstance(162, 1, 7), 263, 1},
        {"coal ore", ItemInstance(16, 1, 0), 263, 0},
        {"cod", ItemInstance(349, 1, 0), 350, 0},
        {"salmon", ItemInstance(349, 1, 1), 350, 1},
        {"clownfish", ItemInstance(349, 1, 2), 0, 0},
        {"pufferfish", ItemInstance(349, 1, 3), 0, 0},
        {"stone bricks", ItemInstance(98, 1, 0), 98, 2},
        {"mossy stone bricks", ItemInstance(98, 1, 1), 0, 0},
        {"cracked stone bricks", ItemInstance(98, 1, 2), 0, 0},
        {"clay ball", ItemInstance(337, 1, 0), 336, 0},
        {"clay block", ItemInstance(82, 1, 0), 172, 0},
        {"cobblestone", ItemInstance(4, 1, 0), 1, 0},
        {"sand", ItemInstance(12, 1, 0), 20, 0},
        {"lapis ore", ItemInstance(21, 1, 0), 351, 4},
        {"cactus", ItemInstance(81, 1, 0), 351, 2},
        {"iron ore", ItemInstance(15, 1, 0), 265, 0},
        {"quartz ore", ItemInstance(153, 1, 0), 406, 0},
        {"a stick", ItemInstance(280, 1, 0), 0, 0},
        {"nothing", ItemInstance(), 0, 0},
        {"not valid", ItemInstance(600, 1, 0), 0, 0},
    };
    FurnaceRecipes& table = FurnaceRecipes::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemInstance result = table.getResult(c.input);
        // The yes-or-no query must agree with getResult for every input, the null and the invalid
        // stack included.
        EXPECT_EQ(table.isFurnaceItem(c.input), c.id != 0);
        if (c.id == 0) {
            EXPECT_TRUE(result.isNull());
            EXPECT_EQ(result.count, 0);
            continue;
        }
        EXPECT_EQ(result.getId(), c.id);
        EXPECT_EQ(result.aux, c.aux);
        EXPECT_EQ(result.count, 1);
    }
}

TEST_F(FurnaceRecipesTest, ResultsAreFreshCopies) {
    FurnaceRecipes& table = FurnaceRecipes::getInstance();
    // The input count of 5 plays no part; a result is always for one item.
    ItemInstance first = table.getResult(ItemInstance(15, 5, 0));
    first.count = 40;
    first.setCustomName("mine");
    const ItemInstance second = table.getResult(ItemInstance(15, 1, 0));
    EXPECT_EQ(second.count, 1);
    // A custom name is kept in the user data, so a shared result would show it here.
    EXPECT_FALSE(second.hasUserData());

    FurnaceRecipes::teardown();
    // The instance is fetched again because the teardown ended the one that the local reference
    // names.
    EXPECT_EQ(FurnaceRecipes::getInstance().getResult(ItemInstance(12, 1, 0)).getId(), 20) << "built again";
}
