/*
 * Checks the full recipe table: its order, chosen entries, the results of drawn grids and the
 * absence of conflicts between entries. Positions count from 1 and are fixed by the tests, so
 * inserting or moving an entry shifts the numbers used here. Each test takes the shared table and
 * tears it down at the end, so references into it are good only within one test. The last test
 * builds its grids from the entries themselves instead of from drawings, and so covers recipes
 * that no drawing names.
 */
#include "world/item/crafting/Recipes.h"

#include "support/CraftingGrid.h"
#include "world/item/crafting/ShapedRecipe.h"
#include "world/item/crafting/ShapelessRecipe.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RecipesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // Runs after each test, so the next call for the instance has to build the table again.
    void TearDown() override { Recipes::teardown(); }

    static const Recipes& table() { return Recipes::getInstance(); }
    // Positions start at 1. A position of 0 would turn into a huge index, and there is no range
    // check.
    static const Recipe& at(int position) { return *table().getRecipes()[static_cast<size_t>(position - 1)]; }
};

// The grid stacks of the grid-to-result table.
const std::map<char, GridStack> kLegend = {
    {'p', {5, 0}},   {'q', {5, 1}},   {'r', {5, 2}},   {'s', {280}},     {'c', {4}},       {'i', {265}},
    {'j', {265, 1}}, {'g', {266}},    {'B', {41}},     {'l', {351, 4}},  {'L', {22}},      {'C', {263, 1}},
    {'k', {263}},    {'m', {39}},     {'M', {40}},     {'b', {281}},     {'e', {360}},     {'u', {86, 3}},
    {'N', {405}},    {'0', {1, 0}},   {'1', {1, 1}},   {'2', {1, 2}},    {'3', {1, 3}},    {'S', {98, 2}},
    {'v', {106}},    {'a', {44, 1}},  {'A', {44, 5}},  {'Q', {44, 6}},   {'z', {44, 0}},   {'w', {35, 0}},
    {'o', {35, 1}},  {'d', {351, 0}}, {'R', {351, 1}}, {'y', {351, 11}}, {'W', {351, 15}}, {'x', {352}},
    {'f', {37}},     {'D', {175, 0}}, {'h', {269, 0}}, {'H', {269, 5}},  {'K', {80}},      {'O', {332}},
    {'T', {325, 1}}, {'E', {325, 0}}, {'G', {353}},    {'F', {296}},     {'X', {344}},     {'Y', {172}},
    {'Z', {375}},    {'n', {371}},
};

} // namespace

TEST_F(RecipesTest, TableLayout) {
    const auto& recipes = table().getRecipes();
    // This stops the test when the size differs, since the positions used below would then point
    // at other entries or past the end.
    ASSERT_EQ(recipes.size(), 294u);

    std::set<int> shapeless;
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i]->isShapeless()) {
            // The index starts at 0, the positions at 1.
            shapeless.insert(static_cast<int>(i) + 1);
        }
    }
    std::set<int> expected = {48, 55, 69, 72, 81, 83, 163, 216, 218, 244};
    // Every second position from 124 to 148 makes 13 entries; with the ten listed above that is 23
    // shapeless ones, and 294 - 23 = 271 shaped ones.
    for (int position = 124; position <= 148; position += 2) {
        expected.insert(position);
    }
    EXPECT_EQ(shapeless, expected);
    EXPECT_EQ(recipes.size() - shapeless.size(), 271u);

    // Each shapeless entry follows a shaped twin: same results, same
    // ingredients.
    for (const int position : shapeless) {
        SCOPED_TRACE(position);
        // The twin is the entry just before, so position 1 could not be shapeless.
        const Recipe& twin = at(position - 1);
        const Recipe& recipe = at(position);
        EXPECT_FALSE(twin.isShapeless());
        EXPECT_EQ(twin.getResultItems(), recipe.getResultItems());
        // The keys are compared as counts per ingredient, so the different layouts of the two
        // entries do not matter.
        EXPECT_EQ(twin.getIngredientKeys(), recipe.getIngredientKeys());
    }
}

TEST_F(RecipesTest, SpotChecks) {
    struct Case {
        int position;
        int id;
        int count;
        int aux;
        int width; // 0 for shapeless
        int height;
    };
    // Positions 147 and 148 are a pair of twins: the same four of 351:13, once as a 2 by 2 shape
    // and once shapeless, which the zero width and height mark.
    const Case cases[] = {
        {1, 270, 1, 0, 3, 3},    {2, 269, 1, 0, 1, 3},    {3, 271, 1, 0, 2, 3},   {20, 294, 1, 0, 2, 3},
        {21, 359, 1, 0, 2, 2},   {22, 268, 1, 0, 1, 3},   {26, 283, 1, 0, 1, 3},  {27, 261, 1, 0, 3, 3},
        {28, 262, 4, 0, 1, 3},   {29, 41, 1, 0, 3, 3},    {40, 351, 9, 4, 1, 1},  {44, 263, 9, 0, 1, 1},
        {45, 266, 1, 0, 3, 3},   {46, 371, 9, 0, 1, 1},   {47, 282, 1, 0, 2, 2},  {50, 357, 8, 0, 3, 1},
        {56, 376, 1, 0, 2, 2},   {57, 54, 1, 0, 3, 3},    {62, 24, 4, 2, 2, 2},   {67, 98, 4, 0, 2, 2},
        {79, 1, 2, 3, 2, 2},     {86, 1, 4, 6, 2, 2},     {87, 298, 1, 0, 3, 2},  {102, 317, 1, 0, 3, 2},
        {103, 35, 1, 15, 2, 1},  {118, 35, 1, 0, 2, 1},   {120, 351, 2, 1, 1, 1}, {122, 351, 3, 15, 1, 1},
        {147, 351, 4, 13, 2, 2}, {148, 351, 4, 13, 0, 0}, {160, 351, 2, 9, 1, 1}, {161, 339, 3, 0, 3, 1},
        {178, 186, 1, 0, 3, 2},  {179, 145, 1, 0, 3, 3},  {185, 112, 1, 0, 2, 2}, {190, 44, 6, 0, 3, 1},
        {197, 158, 6, 5, 3, 1},  {207, 324, 3, 0, 2, 3},  {211, 353, 1, 0, 1, 1}, {219, 5, 4, 0, 1, 1},
        {224, 5, 4, 5, 1, 1},    {225, 280, 4, 0, 1, 2},  {241, 333, 1, 5, 3, 2}, {251, 164, 4, 0, 3, 3},
        {257, 114, 4, 0, 3, 3},  {262, 355, 1, 0, 3, 2},  {263, 171, 3, 0, 2, 1}, {264, 159, 8, 15, 3, 3},
        {293, 171, 3, 15, 2, 1}, {294, 159, 8, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const Recipe& recipe = at(c.position);
        // Needed before front(), and it limits the list to entries with a single result; the cake
        // has two and is checked on its own below.
        ASSERT_EQ(recipe.getResultItems().size(), 1u);
        const ItemInstance& result = recipe.getResultItems().front();
        EXPECT_EQ(result.getId(), c.id);
        EXPECT_EQ(result.count, c.count);
        EXPECT_EQ(result.aux, c.aux);
        if (c.width == 0) {
            EXPECT_TRUE(recipe.isShapeless());
        } else {
            // A cast to a reference throws when the entry is not shaped, so a wrong kind fails the
            // test here.
            const auto& shaped = dynamic_cast<const ShapedRecipe&>(recipe);
            EXPECT_EQ(shaped.width, c.width);
            EXPECT_EQ(shaped.height, c.height);
        }
    }

    // The cake gives back the three emptied buckets.
    const auto& cake = at(210).getResultItems();
    ASSERT_EQ(cake.size(), 2u);
    EXPECT_EQ(cake[0].getId(), 354);
    EXPECT_EQ(cake[1].getId(), 325);
    EXPECT_EQ(cake[1].count, 3);
    EXPECT_EQ(cake[1].aux, 0);
}

// Every grid the table's edge cases name, and what the first matching entry
// gives (id 0: nothing).
TEST_F(RecipesTest, GridsAndResults) {
    // The count and aux default to 1 and 0, so a row names them only where they differ or are
    // worth stressing.
    struct Case {
        const char* what;
        int size;
        std::vector<std::string> rows;
        int id;
        int count = 1;
        int aux = 0;
    };
    // Many rows come in pairs that mark a limit. Mixed planks make a pickaxe, a chest or a bed,
    // but a fence needs planks of one kind. Nine of 263:0 give a block while nine of 263:1 give
    // nothing. Four of 1:0 or 1:2 give stone bricks, but four of 1:1 give 1:2. A cake needs
    // buckets of aux 1, and with aux 0 there is no match.
    const Case cases[] = {
        {"wooden pickaxe of mixed planks", 3, {"pqr", ".s.", ".s."}, 270},
        {"stone pickaxe", 3, {"ccc", ".s.", ".s."}, 274},
        {"iron pickaxe", 3, {"iii", ".s.", ".s."}, 257},
        {"iron tools take iron of aux 0 only", 3, {"iij", ".s.", ".s."}, 0},
        {"axe mirrored", 3, {"ii.", "si.", "s.."}, 258},
        {"axe upside down", 3, {".s.", "is.", "ii."}, 0},
        {"nine gold ingots", 3, {"ggg", "ggg", "ggg"}, 41},
        {"a gold block", 2, {"B.", ".."}, 266, 9},
        {"nine lapis dyes", 3, {"lll", "lll", "lll"}, 22},
        {"a lapis block", 2, {"..", ".L"}, 351, 9, 4},
        {"nine charcoal", 3, {"CCC", "CCC", "CCC"}, 0},
        {"nine coal", 3, {"kkk", "kkk", "kkk"}, 173},
        {"stew in another arrangement", 2, {"bM", "m."}, 282},
        {"one melon slice", 2, {"e.", ".."}, 362},
        {"nine melon slices", 3, {"eee", "eee", "eee"}, 103},
        {"a pumpkin of any aux", 2, {".u", ".."}, 361, 4},
        {"shears in the small grid", 2, {".i", "i."}, 359},
        {"nuggets from an ingot", 2, {"..", "g."}, 371, 9},
        {"an ingot from nine nuggets", 3, {"nnn", "nnn", "nnn"}, 266},
        {"fermented eye, first arrangement", 2, {"ZG", ".m"}, 376},
        {"fermented eye, second arrangement", 2, {"mG", ".Z"}, 376},
        {"no shovel in the small grid", 2, {"i.", "s."}, 0},
        {"four nether brick items", 2, {"NN", "NN"}, 112},
        {"four stone", 2, {"00", "00"}, 98, 4},
        {"four granite", 2, {"11", "11"}, 1, 4, 2},
        {"four smooth granite", 2, {"22", "22"}, 98, 4},
        {"four diorite", 2, {"33", "33"}, 1, 4, 4},
        {"cracked stone bricks and a vine", 2, {"Sv", ".."}, 98, 1, 1},
        {"a vine and stone bricks apart", 2, {"v.", ".S"}, 98, 1, 1},
        {"sandstone slabs stacked", 2, {"a.", "a."}, 24, 1, 1},
        {"stone brick slabs stacked", 2, {"A.", "A."}, 98, 1, 3},
        {"quartz slabs stacked", 2, {".Q", ".Q"}, 155, 1, 1},
        {"stone slabs stacked", 2, {"z.", "z."}, 0},
        {"white wool and red dye", 2, {"Rw", ".."}, 35, 1, 14},
        {"white wool and red dye mirrored", 2, {"wR", ".."}, 35, 1, 14},
        {"orange wool and a dye", 2, {"Ro", ".."}, 0},
        {"a bone", 2, {"x.", ".."}, 351, 3, 15},
        {"a dandelion", 2, {"f.", ".."}, 351, 1, 11},
        {"a sunflower", 2, {"D.", ".."}, 351, 2, 11},
        {"black, red and yellow dye", 2, {"y.", "dR"}, 351, 2, 3},
        {"black and two white dye", 2, {"dW", "W."}, 351, 3, 7},
        {"black and one white dye", 2, {"dW", ".."}, 351, 2, 8},
        {"iron boots", 3, {"i.i", "i.i", "..."}, 309},
        {"sticks of mixed planks", 2, {"p.", "q."}, 280, 4},
        {"bowls of mixed planks", 3, {"p.r", ".q.", "..."}, 281, 4},
        {"trapdoors of mixed planks", 3, {"pqr", "rqp", "..."}, 96, 2},
        {"a chest of mixed planks", 3, {"pqr", "p.r", "qqq"}, 54},
        {"a crafting table of mixed planks", 2, {"pq", "rp"}, 58},
        {"a bed of mixed planks", 3, {"www", "pqr", "..."}, 355},
        {"signs of mixed planks", 3, {"pqr", "rqp", ".s."}, 323, 3},
        {"a fence of mixed planks", 3, {"psq", "psq", "..."}, 0},
        {"a spruce fence", 3, {"qsq", "qsq", "..."}, 85, 3, 1},
        {"a birch door", 3, {"rr.", "rr.", "rr."}, 324, 3},
        {"a birch boat", 3, {"rhr", "rrr", "..."}, 333, 1, 2},
        {"a boat with a worn shovel", 3, {"rHr", "rrr", "..."}, 0},
        {"coal torches", 2, {"k.", "s."}, 50, 4},
        {"charcoal torches", 2, {".C", ".s"}, 50, 4},
        {"three snow blocks", 3, {"...", "KKK", "..."}, 78, 6},
        {"four snowballs", 2, {"OO", "OO"}, 80},
        {"a cake", 3, {"TTT", "GXG", "FFF"}, 354},
        {"a cake with empty buckets", 3, {"EEE", "GXG", "FFF"}, 0},
        {"a white carpet", 2, {"..", "ww"}, 171, 3, 0},
        {"black stained clay", 3, {"YYY", "YdY", "YYY"}, 159, 8, 15},
        {"white stained clay", 3, {"YYY", "YWY", "YYY"}, 159, 8, 0},
        {"stone slabs of granite", 3, {"111", "...", "..."}, 44, 6, 0},
        {"an empty grid", 3, {"...", "...", "..."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = c.rows;
        // Catches a drawing whose number of rows does not agree with the stated grid size.
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.size));
        auto grid = drawGrid(rows, kLegend);
        const Recipe* recipe = findRecipe(table(), *grid);
        if (c.id == 0) {
            // No match is reported as a null pointer, so the result must not be read in this case.
            EXPECT_EQ(recipe, nullptr);
            continue;
        }
        // Stops here on a missing match, as the next line reads through the pointer.
        ASSERT_NE(recipe, nullptr);
        const ItemInstance& result = recipe->same().front();
        EXPECT_EQ(result.getId(), c.id);
        EXPECT_EQ(result.count, c.count);
        EXPECT_EQ(result.aux, c.aux);
    }
}

TEST_F(RecipesTest, SmallGridEntries) {
    // Needs the table exactly when wider or taller than two.
    EXPECT_FALSE(at(21).requiresCraftingTable());
    EXPECT_FALSE(at(48).requiresCraftingTable());
    EXPECT_TRUE(at(1).requiresCraftingTable());
    // Entry 50 is only one row high but three wide, so the width alone is enough to need the
    // table.
    EXPECT_TRUE(at(50).requiresCraftingTable());
    for (int position = 87; position <= 102; ++position) {
        EXPECT_TRUE(at(position).requiresCraftingTable()) << position;
    }
}

// No grid that one entry accepts is accepted by another with other results.
// Each entry is laid out as drawn (shapeless: in order and reversed), with
// every any-aux cell given each aux the table names for that id, and 0.
TEST_F(RecipesTest, NoTwoEntriesGiveOneGridDifferentResults) {
    const auto& recipes = table().getRecipes();
    // Collects, for each id, the aux values that occur in results or ingredients. It has to be
    // complete before the first grid is checked, because a later entry may name an aux that
    // matters to an earlier one.
    std::map<int, std::set<int>> auxesById;
    const auto note = [&](const ItemInstance& stack) {
        if (!stack.isNull()) {
            // An any-aux stack names no value of its own and is noted as 0. Positions 219 and 224
            // give 5:0 and 5:5, for example, so id 5 gets at least 0 and 5.
            auxesById[stack.getId()].insert(stack.aux == -1 ? 0 : stack.aux);
        }
    };
    for (const auto& recipe : recipes) {
        for (const ItemInstance& result : recipe->getResultItems()) {
            note(result);
        }
        if (const auto* shaped = dynamic_cast<const ShapedRecipe*>(recipe.get())) {
            for (int i = 0; i < shaped->size(); ++i) {
                // Turns a running index into a column and a row: with a width of 3, index 4 is
                // column 1, row 1. Empty pattern cells come back as null stacks, which the note
                // skips.
                note(*shaped->getIngredient(i % shaped->width, i / shaped->width, false));
            }
        } else {
            for (const ItemInstance& ingredient :
                 static_cast<const ShapelessRecipe&>(*recipe).getIngredients()) {
                note(ingredient);
            }
        }
    }

    int grids = 0;
    // Takes the layout of one entry, nine cells row by row, and tries it against the whole table
    // once for each aux to be substituted. The cells only point at stacks owned by the recipe.
    const auto check = [&](size_t index, const std::vector<const ItemInstance*>& cells) {
        // Every any-aux cell of one grid takes the same aux.
        std::set<int> auxes = {0};
        // Zero is there from the start, so a layout without any-aux cells is still tried once. Two
        // any-aux cells with the values 0 and 1 give the grids 0, 0 and 1, 1, but no mixture of
        // the two.
        for (const ItemInstance* cell : cells) {
            if (cell != nullptr && cell->aux == -1) {
                const auto& named = auxesById[cell->getId()];
                auxes.insert(named.begin(), named.end());
            }
        }
        for (const int aux : auxes) {
            CraftingContainer grid(3, 3);
            for (size_t slot = 0; slot < cells.size(); ++slot) {
                // A cell can be empty in two ways: a null pointer outside the pattern, or a null
                // stack inside it.
                if (cells[slot] != nullptr && !cells[slot]->isNull()) {
                    ItemInstance stack(cells[slot]->getId(), 1,
                                       cells[slot]->aux == -1 ? aux : cells[slot]->aux);
                    grid.setItem(static_cast<int32_t>(slot), stack);
                }
            }
            // A substituted aux need not suit the entry itself. Such a grid says nothing about
            // conflicts with it, so it is passed over and not counted.
            if (!recipes[index]->matches(grid)) {
                continue;
            }
            ++grids;
            for (size_t other = 0; other < recipes.size(); ++other) {
                if (other != index && recipes[other]->matches(grid)) {
                    // A second match is allowed as long as the results are equal, which is how a
                    // shapeless entry and its shaped twin pass. With different results, the order
                    // of the table would decide what the player gets.
                    EXPECT_EQ(recipes[other]->same(), recipes[index]->same())
                        << "entries " << index + 1 << " and " << other + 1 << " with aux " << aux;
                }
            }
        }
    };
    for (size_t index = 0; index < recipes.size(); ++index) {
        const Recipe& recipe = *recipes[index];
        // Nine null cells are made anew for each entry, so nothing is left over from the one
        // before.
        std::vector<const ItemInstance*> cells(9, nullptr);
        if (const auto* shaped = dynamic_cast<const ShapedRecipe*>(&recipe)) {
            for (int y = 0; y < shaped->height; ++y) {
                for (int x = 0; x < shaped->width; ++x) {
                    // The grid is always three wide, so a row starts at a multiple of 3 whatever
                    // the width of the pattern: in a 2 by 2 pattern, column 1 of row 1 goes to
                    // cell 4.
                    cells[static_cast<size_t>(y * 3 + x)] = shaped->getIngredient(x, y, false);
                }
            }
            check(index, cells);
        } else {
            const auto& ingredients = static_cast<const ShapelessRecipe&>(recipe).getIngredients();
            for (size_t i = 0; i < ingredients.size(); ++i) {
                // The ingredients go into the first cells in order, so an entry may have nine of
                // them at most.
                cells[i] = &ingredients[i];
            }
            check(index, cells);
            // Matching is greedy and depends on the order of the stacks, so the opposite order is
            // tried as well. Only the filled cells are turned round; the empty ones stay at the
            // end.
            std::reverse(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(ingredients.size()));
            check(index, cells);
        }
    }
    // Every entry accepted at least its own layout.
    EXPECT_GE(grids, 294 + 23);
}
