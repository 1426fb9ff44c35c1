/*
 * Checks how shaped and shapeless recipes match a drawn grid, and the keys and counts derived from
 * their ingredients. Each test starts from an empty recipe table, adds the recipes it needs and
 * examines the one added last. Grids are drawn as rows of letters that the legend turns into
 * stacks. The later tests leave the grid aside and work on keys, which join an id and an aux in
 * one int.
 */
#include "world/item/crafting/Recipe.h"

#include "support/CraftingGrid.h"
#include "support/ScopedItem.h"
#include "world/item/crafting/RecipeTableNames.h"
#include "world/item/crafting/ShapedRecipe.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <gtest/gtest.h>

using namespace RecipeTableNames;

namespace {

constexpr int kStick = 280;
constexpr int kIron = 265;
constexpr int kWool = 35;

class RecipeMatchingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // The table must not be empty. The reference is to the recipe itself, which the table holds by
    // pointer, so it stays good when further recipes are added.
    const Recipe& last() const { return *recipes.getRecipes().back(); }

    bool matches(const Recipe& recipe, const std::vector<std::string>& rows) const {
        // The drawn grid is a temporary that lives until the end of this statement, long enough
        // for the match.
        return recipe.matches(*drawGrid(rows, legend));
    }

    Recipes recipes{Recipes::Empty{}};
    // Letters may share an id and differ in aux, as i and b do for iron, to show which aux values
    // a recipe accepts. A dot has no entry and stands for an empty cell.
    const std::map<char, GridStack> legend = {
        {'s', {kStick}},    {'i', {kIron}}, {'w', {kWool, 0}}, {'o', {kWool, 1}},
        {'r', {kWool, 14}}, {'c', {4, 0}},  {'C', {4, 3}},     {'b', {kIron, 1}},
    };
};

} // namespace

TEST_F(RecipeMatchingTest, OneByOneAnywhere) {
    recipes.addSingleIngredientRecipe(result(kIron), ItemInstance(kStick, 1, 0));
    for (int cell = 0; cell < 9; ++cell) {
        std::vector<std::string> rows = {"...", "...", "..."};
        rows[static_cast<size_t>(cell / 3)][static_cast<size_t>(cell % 3)] = 's';
        EXPECT_TRUE(matches(last(), rows)) << cell;
        // Four cells on, wrapping at nine, is always a different cell: from cell 7 it is 11 % 9 =
        // 2, which is row 0, column 2.
        rows[static_cast<size_t>((cell + 4) % 9 / 3)][static_cast<size_t>((cell + 4) % 9 % 3)] = 'i';
        EXPECT_FALSE(matches(last(), rows)) << "another stack beside it, " << cell;
    }
    for (int cell = 0; cell < 4; ++cell) {
        std::vector<std::string> rows = {"..", ".."};
        rows[static_cast<size_t>(cell / 2)][static_cast<size_t>(cell % 2)] = 's';
        EXPECT_TRUE(matches(last(), rows)) << cell;
    }
    EXPECT_FALSE(matches(last(), {"...", "...", "..."}));
}

TEST_F(RecipeMatchingTest, MirroredButNotUpsideDown) {
    // The recipe is two wide and three high, so in a 3 by 3 grid it can move sideways but not up
    // or down.
    recipes.addShapedRecipeSingle(result(kIron), "ss", "s.", "i.", {item('s', kStick), item('i', kIron)});
    EXPECT_TRUE(matches(last(), {"ss.", "s..", "i.."}));
    EXPECT_TRUE(matches(last(), {".ss", "..s", "..i"}));
    EXPECT_TRUE(matches(last(), {"ss.", ".s.", ".i."})) << "mirrored, shifted";
    EXPECT_FALSE(matches(last(), {"i..", "s..", "ss."})) << "upside down";
    EXPECT_FALSE(matches(last(), {"ss.", "s..", "..."}));
    EXPECT_TRUE(last().requiresCraftingTable());
    EXPECT_FALSE(matches(last(), {"ss", "s."})) << "the third row lies outside a 2 by 2 grid";
}

TEST_F(RecipeMatchingTest, AuxValues) {
    recipes.addShapedRecipeSingle(result(kStick), "X", {anyAux('X', 4)});
    // Kept by reference while two more recipes are added, so that the three can be compared side
    // by side.
    const Recipe& any = last();
    recipes.addShapedRecipeSingle(result(kStick), "X", {withAux('X', kWool, 1)});
    const Recipe& one = last();
    recipes.addShapedRecipeSingle(result(kStick), "X", {item('X', kIron)});
    const Recipe& itemForm = last();
    EXPECT_TRUE(matches(any, {"c."}));
    EXPECT_TRUE(matches(any, {"C."}));
    EXPECT_TRUE(matches(one, {".o"}));
    EXPECT_FALSE(matches(one, {".w"}));
    EXPECT_TRUE(matches(itemForm, {"i."}));
    // An ingredient given as a plain item takes aux 0 and refuses aux 1.
    EXPECT_FALSE(matches(itemForm, {"b."}));
}

TEST_F(RecipeMatchingTest, CountsAndUserDataDoNotMatter) {
    recipes.addShapedRecipeSingle(result(kStick), "ii", {item('i', kIron)});
    CraftingContainer grid(2, 2);
    ItemInstance full(kIron, 64, 0);
    ItemInstance named(kIron, 1, 0);
    named.setCustomName("named");
    ItemEnchantSet set(Item::kEnchantSlotAll);
    set.addEnchant({16, 1});
    named.applyEnchants(set);
    // Cells 2 and 3 are the bottom row of the small grid, so the match also needs the pattern to
    // shift down.
    grid.setItem(2, full);
    grid.setItem(3, named);
    EXPECT_TRUE(last().matches(grid));
}

TEST_F(RecipeMatchingTest, ShapelessIsGreedy) {
    recipes.addShapelessRecipe(result(kStick), {item(0, kIron), item(0, kIron), withAux(0, kWool, 1)});
    const Recipe& two = last();
    // The cells are read in order: iron, orange wool, iron. Each stack uses up one ingredient, and
    // at the end none may be left.
    EXPECT_TRUE(matches(two, {"i.", "oi"}));
    EXPECT_TRUE(matches(two, {"..o", "i..", "..i"}));
    EXPECT_FALSE(matches(two, {"i.", "o."})) << "one iron short";
    EXPECT_FALSE(matches(two, {"ii", "oo"})) << "an extra stack";
    EXPECT_FALSE(matches(two, {"..", ".."}));

    // Any wool first, then orange wool: orange laid first takes the any-wool
    // ingredient, and red then fits nothing left. No backtracking.
    recipes.addShapelessRecipe(result(kStick), {anyAux(0, kWool), withAux(0, kWool, 1)});
    EXPECT_TRUE(matches(last(), {"ro", ".."}));
    EXPECT_FALSE(matches(last(), {"or", ".."}));

    recipes.addShapelessRecipe(result(kStick),
                               {item(0, kIron), item(0, kIron), item(0, kIron), item(0, kIron)});
    // Without a shape the number of ingredients decides: four still fit a 2 by 2 grid, five do
    // not.
    EXPECT_FALSE(last().requiresCraftingTable());
    recipes.addShapelessRecipe(
        result(kStick), {item(0, kIron), item(0, kIron), item(0, kIron), item(0, kIron), item(0, kIron)});
    EXPECT_TRUE(last().requiresCraftingTable());
    // A shapeless recipe has no positions to ask for, so this gives null although five ingredients
    // exist.
    EXPECT_EQ(last().getIngredient(0, 0, false), nullptr);
    EXPECT_EQ(last().size(), 5);
}

TEST_F(RecipeMatchingTest, Adding) {
    recipes.addShapedRecipe({result(kStick)}, {}, {item('#', kIron)});
    EXPECT_TRUE(recipes.getRecipes().empty()) << "no rows, no recipe";

    // '?' has no definition (an empty cell); the second '#' is ignored; 'z'
    // never occurs.
    recipes.addShapedRecipeSingle(result(kStick), "#?",
                                  {item('#', kIron), item('#', kStick), item('z', kWool)});
    const auto& shaped = dynamic_cast<const ShapedRecipe&>(last());
    // The undefined symbol still counts towards the width, and its cell must stay empty in a
    // match.
    EXPECT_EQ(shaped.width, 2);
    EXPECT_EQ(shaped.height, 1);
    EXPECT_EQ(shaped.getIngredient(0, 0, false)->getId(), kIron);
    // An empty cell inside the pattern is a null stack, not a null pointer.
    EXPECT_TRUE(shaped.getIngredient(1, 0, false)->isNull());
    EXPECT_TRUE(matches(shaped, {"i.", ".."}));
    // Empty cells add no key, so a single iron is all that is counted.
    EXPECT_EQ(shaped.getIngredientKeys(), (Recipe::KeyCounts{{ItemInstance(kIron, 1, 0).getIdAuxKey(), 1}}));

    recipes.addShapedRecipeSingle(result(kStick), "a", "b", "c",
                                  {item('a', kIron), item('b', kStick), item('c', kIron)});
    // The last argument asks for the display position, which moves a one-wide recipe one column to
    // the right; column 0 is then outside it and gives null.
    EXPECT_EQ(last().getIngredient(1, 0, true)->getId(), kIron) << "a one-wide recipe shows in the middle";
    EXPECT_EQ(last().getIngredient(0, 0, true), nullptr);
    EXPECT_EQ(last().getIngredient(1, 1, true)->getId(), kStick);
}

TEST_F(RecipeMatchingTest, CraftableCounts) {
    recipes.addShapedRecipeSingle(result(kStick), "ii", "s.", {item('i', kIron), item('s', kStick)});
    const int iron = ItemInstance(kIron, 1, 0).getIdAuxKey();
    const int stick = ItemInstance(kStick, 1, 0).getIdAuxKey();
    // One craft takes 2 iron and 1 stick. The scarcest ingredient decides: 4 / 2 = 2 and 2 / 1 =
    // 2.
    EXPECT_EQ(last().hasIngredientKeys({{iron, 4}, {stick, 2}}), 2);
    // 5 / 2 is rounded down to 2, and the nine sticks cannot make up for it.
    EXPECT_EQ(last().hasIngredientKeys({{iron, 5}, {stick, 9}}), 2);
    EXPECT_EQ(last().hasIngredientKeys({{iron, 4}}), 0);
    EXPECT_EQ(last().hasIngredientKeys({{iron, 1}, {stick, 1}}), 0);
    // The stock would do for 5000 crafts, but the answer is capped at 99.
    EXPECT_EQ(last().hasIngredientKeys({{iron, 10000}, {stick, 10000}}), 99);
    recipes.addShapedRecipeSingle(result(kStick), "?", {});
    // With no ingredient to limit it the count is 0, not the cap.
    EXPECT_EQ(last().hasIngredientKeys({{iron, 10}}), 0) << "no keys";
}

TEST_F(RecipeMatchingTest, IngredientKeys) {
    // A potion's aux runs far past nine bits; it must not share a key with
    // another item's stacks.
    ScopedItem<Item> potion(373);
    ScopedItem<Item> other(389);
    struct Case {
        const char* what;
        ItemInstance stack;
        int id;
        int aux;
    };
    // The id and aux columns hold what comes back from the key. An aux of -1 means any, so the aux
    // 3 of cobblestone and the wear of 40 are lost on purpose.
    const Case cases[] = {
        {"wool keeps its colour", ItemInstance(kWool, 1, 14), kWool, 14},
        {"cobblestone takes any aux", ItemInstance(4, 1, 3), 4, -1},
        {"a worn tool takes any aux", ItemInstance(257, 1, 40), 257, -1},
        {"an item keeps its aux", ItemInstance(351, 1, 4), 351, 4},
        {"a potion", ItemInstance(373, 1, 8193), 373, 8193},
        {"a potion of a negative aux", ItemInstance(373, 1, -16385), 373, -16385},
        {"the lowest aux", ItemInstance(389, 1, -32768), 389, -32768},
        {"the highest aux", ItemInstance(389, 1, 32767), 389, 32767},
    };
    std::set<int> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int key = c.stack.getIdAuxKey();
        // The insertion fails if an earlier case produced the same key.
        EXPECT_TRUE(keys.insert(key).second) << "shared key " << key;
        const ItemInstance back = ItemInstance::fromIdAuxKey(key);
        EXPECT_EQ(back.getId(), c.id);
        EXPECT_EQ(back.aux, c.aux);
        // A key carries no count, so a stack made from one holds a single item.
        EXPECT_EQ(back.count, 1);
    }
    // With nine bits for the aux these two would collide: 373 * 512 + 8193 and 389 * 512 + 1 are
    // both 199169.
    EXPECT_NE(ItemInstance(373, 1, 8193).getIdAuxKey(), ItemInstance(389, 1, 1).getIdAuxKey());
    EXPECT_EQ(ItemInstance(257, 1, 0).getIdAuxKey(), ItemInstance(257, 1, 99).getIdAuxKey());
    // Keys sort by id, then aux, with "any" first.
    EXPECT_LT(ItemInstance(4, 1, 0).getIdAuxKey(), ItemInstance(5, 1, 0).getIdAuxKey());
    EXPECT_LT(ItemInstance(5, 1, 0).getIdAuxKey(), ItemInstance(5, 1, 1).getIdAuxKey());
    // The lowest aux must not pull a key down below those of a smaller id.
    EXPECT_LT(ItemInstance(4, 1, 0).getIdAuxKey(), ItemInstance(kWool, 1, -32768).getIdAuxKey());
    // Not valid: id -1.
    EXPECT_FALSE(ItemInstance::fromIdAuxKey(ItemInstance(600, 1, 0).getIdAuxKey()).valid);

    // The key stacks of a count map, ascending, with their counts.
    const auto stacks = Recipe::getIngredientStacks(
        {{ItemInstance(kWool, 1, 3).getIdAuxKey(), 2}, {ItemInstance(4, 1, 0).getIdAuxKey(), 5}});
    ASSERT_EQ(stacks.size(), 2u);
    // The wool was listed first, but id 4 has the smaller key and comes out first.
    EXPECT_EQ(stacks[0].getId(), 4);
    EXPECT_EQ(stacks[0].count, 5);
    EXPECT_EQ(stacks[1].getId(), kWool);
    EXPECT_EQ(stacks[1].aux, 3);
    EXPECT_EQ(stacks[1].count, 2);
}
