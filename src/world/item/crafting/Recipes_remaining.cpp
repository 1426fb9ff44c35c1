// The entries of the crafting table after its seven groups.
#include "world/item/crafting/Recipes.h"

#include "world/item/crafting/RecipeTableNames.h"

#include <array>

using namespace RecipeTableNames;

namespace {

constexpr int kStick = 280;
constexpr int kPlanks = 5;
// Also the length of `gates` and `woodStairs`. Raising it without adding entries there leaves ids
// of 0 at their ends, and the log recipes need a tile and aux for each new kind.
constexpr int kPlankKinds = 6;

} // namespace

// The ingredient form follows the result. Where the kind of plank or wool shows in the result, a
// loop adds one recipe per aux with withAux; where it does not matter, a single anyAux entry also
// lets kinds be mixed.
void Recipes::addRemainingRecipes() {
    addShapedRecipeSingle(result(339, 3), "###", {item('#', 338)});
    addShapedRecipeSingle(result(340), "##", "#X", {item('#', 339), item('X', 334)});
    // Three separate entries of 339, because each shapeless ingredient stands for one grid stack.
    addShapelessRecipe(result(340), {item(0, 339), item(0, 339), item(0, 339), item(0, 334)});
    addShapedRecipeSingle(result(139, 6), "###", "###", {anyAux('#', 4)});
    addShapedRecipeSingle(result(139, 6, 1), "###", "###", {anyAux('#', 48)});
    addShapedRecipeSingle(result(113, 6), "###", "###", {anyAux('#', 112)});
    for (int k = 0; k < kPlankKinds; ++k) {
        // The plank aux k carries over to the result, so four planks of mixed kinds match none of
        // these six recipes.
        addShapedRecipeSingle(result(85, 3, k), "W#W", "W#W", {item('#', kStick), withAux('W', kPlanks, k)});
    }
    // Indexed by plank aux, since each kind has its own id here instead of an aux. The ids are not
    // in rising order: k = 4 gives 187 and k = 5 gives 186.
    constexpr std::array<int, kPlankKinds> gates = {107, 183, 184, 185, 187, 186};
    for (int k = 0; k < kPlankKinds; ++k) {
        addShapedRecipeSingle(result(gates[static_cast<size_t>(k)]), "#W#", "#W#",
                              {item('#', kStick), withAux('W', kPlanks, k)});
    }
    addShapedRecipeSingle(result(145), "###", " X ", "XXX", {anyAux('#', 42), item('X', 265)});
    addShapedRecipeSingle(result(47), "###", "XXX", "###", {anyAux('#', kPlanks), item('X', 340)});
    addShapedRecipeSingle(result(80), "##", "##", {item('#', 332)});
    addShapedRecipeSingle(result(78, 6), "###", {anyAux('#', 80)});
    addShapedRecipeSingle(result(82), "##", "##", {item('#', 337)});
    addShapedRecipeSingle(result(45), "##", "##", {item('#', 336)});
    addShapedRecipeSingle(result(112), "##", "##", {item('#', 405)});
    addShapedRecipeSingle(result(89), "##", "##", {item('#', 348)});
    addShapedRecipeSingle(result(35), "##", "##", {item('#', 287)});
    // Takes any aux of tile 12, unlike the recipe for 24 in addBuildingBlockRecipes, which takes
    // aux 0 only.
    addShapedRecipeSingle(result(46), "X#X", "#X#", "X#X", {item('X', 289), anyAux('#', 12)});
    // The aux of 44 names the block it is cut from: 3 for tile 4, 0 for tile 1, 1 for tile 24, and
    // so on below. Recipes in addBuildingBlockRecipes use auxes 1, 5 and 6 as ingredients, so both
    // places must agree.
    addShapedRecipeSingle(result(44, 6, 3), "###", {anyAux('#', 4)});
    addShapedRecipeSingle(result(44, 6), "###", {anyAux('#', 1)});
    addShapedRecipeSingle(result(44, 6, 1), "###", {anyAux('#', 24)});
    for (int k = 0; k < kPlankKinds; ++k) {
        addShapedRecipeSingle(result(158, 6, k), "###", {withAux('#', kPlanks, k)});
    }
    addShapedRecipeSingle(result(44, 6, 4), "###", {anyAux('#', 45)});
    addShapedRecipeSingle(result(44, 6, 5), "###", {anyAux('#', 98)});
    addShapedRecipeSingle(result(44, 6, 6), "###", {anyAux('#', 155)});
    addShapedRecipeSingle(result(65, 2), "# #", "###", "# #", {item('#', kStick)});
    for (int k = 0; k < kPlankKinds; ++k) {
        // The result is the same for every k, yet there is one recipe per kind, so all six planks
        // must share an aux.
        addShapedRecipeSingle(result(324, 3), "##", "##", "##", {withAux('#', kPlanks, k)});
    }
    addShapedRecipeSingle(result(96, 2), "###", "###", {anyAux('#', kPlanks)});
    addShapedRecipeSingle(result(323, 3), "###", "###", " X ", {anyAux('#', kPlanks), item('X', kStick)});
    // The cake gives back the emptied milk buckets.
    addShapedRecipe({result(354), result(325, 3, 0)}, {"AAA", "BEB", "CCC"},
                    {withAux('A', 325, 1), item('B', 353), item('C', 296), item('E', 344)});
    addShapedRecipeSingle(result(353), "#", {item('#', 338)});
    addShapedRecipeSingle(result(396), "###", "#X#", "###", {item('#', 371), item('X', 391)});
    addShapedRecipeSingle(result(382), "###", "#X#", "###", {item('#', 371), item('X', 360)});
    addShapedRecipeSingle(result(377, 2), "#", {item('#', 369)});
    addShapedRecipeSingle(result(378), "#X", {item('#', 377), item('X', 341)});
    addShapelessRecipe(result(378), {item(0, 377), item(0, 341)});
    // addFoodRecipes has this with 39 and 375 exchanged; the shapeless entry below accepts any
    // arrangement.
    addShapedRecipeSingle(result(376), "RB", " #", {anyAux('R', 39), item('B', 353), item('#', 375)});
    addShapelessRecipe(result(376), {anyAux(0, 39), item(0, 353), item(0, 375)});
    for (int k = 0; k < kPlankKinds; ++k) {
        // The six kinds are split over two tiles: k = 3 is 17 with aux 3, while k = 5 is 162 with
        // aux 1 and gives planks of aux 5.
        const RecipeIngredient log = k < 4 ? withAux('#', 17, k) : withAux('#', 162, k - 4);
        addShapedRecipeSingle(result(kPlanks, 4, k), "#", {log});
    }
    // One column wide and two rows high, so it fits at six places in a 3 by 3 grid. The two planks
    // may be of different kinds.
    addShapedRecipeSingle(result(kStick, 4), "#", "#", {anyAux('#', kPlanks)});
    addShapedRecipeSingle(result(50, 4), "X", "#", {item('X', 263), item('#', kStick)});
    // A second entry is needed because the item form above fits only aux 0 of 263.
    addShapedRecipeSingle(result(50, 4), "X", "#", {withAux('X', 263, 1), item('#', kStick)});
    addShapedRecipeSingle(result(281, 4), "# #", " # ", {anyAux('#', kPlanks)});
    addShapedRecipeSingle(result(374, 3), "# #", " # ", {anyAux('#', 20)});
    addShapedRecipeSingle(result(390), "# #", " # ", {item('#', 336)});
    addShapedRecipeSingle(result(66, 16), "X X", "X#X", "X X", {item('X', 265), item('#', kStick)});
    addShapedRecipeSingle(result(27, 6), "X X", "X#X", "XRX",
                          {item('X', 266), item('R', 331), item('#', kStick)});
    addShapedRecipeSingle(result(328), "# #", "###", {item('#', 265)});
    addShapedRecipeSingle(result(379), " B ", "###", {anyAux('#', 4), item('B', 369)});
    addShapedRecipeSingle(result(91), "A", "B", {anyAux('A', 86), anyAux('B', 50)});
    for (int k = 0; k < kPlankKinds; ++k) {
        // The kind of the five planks becomes the aux of the result; the 269 must have aux 0.
        addShapedRecipeSingle(result(333, 1, k), "#P#", "###",
                              {withAux('#', kPlanks, k), withAux('P', 269, 0)});
    }
    addShapedRecipeSingle(result(325), "# #", " # ", {item('#', 265)});
    // Mirroring covers the other diagonal; the shapeless twin covers the remaining layouts, such
    // as side by side.
    addShapedRecipeSingle(result(259), "A ", " B", {item('A', 265), item('B', 318)});
    addShapelessRecipe(result(259), {item(0, 265), item(0, 318)});
    addShapedRecipeSingle(result(297), "###", {item('#', 296)});
    // Indexed by plank aux like `gates`: k = 4 gives 163.
    constexpr std::array<int, kPlankKinds> woodStairs = {53, 134, 135, 136, 163, 164};
    for (int k = 0; k < kPlankKinds; ++k) {
        // Drawn facing one way only, as the mirrored try accepts the other. Six blocks make four
        // stairs.
        addShapedRecipeSingle(result(woodStairs[static_cast<size_t>(k)], 4), "#  ", "## ", "###",
                              {withAux('#', kPlanks, k)});
    }
    // Stone stairs and the block each is made of.
    constexpr std::array<std::array<int, 2>, 6> stoneStairs = {{
        {67, 4},
        {108, 45},
        {128, 24},
        {109, 98},
        {156, 155},
        {114, 112},
    }};
    for (const auto& [stairs, block] : stoneStairs) {
        // The tile form accepts all auxes of the block, even mixed, since the result does not
        // record them.
        addShapedRecipeSingle(result(stairs, 4), "#  ", "## ", "###", {anyAux('#', block)});
    }
    addShapedRecipeSingle(result(346), "  #", " #X", "# X", {item('#', kStick), item('X', 287)});
    addShapedRecipeSingle(result(321), "###", "#X#", "###", {item('#', kStick), anyAux('X', 35)});
    addShapedRecipeSingle(result(347), " # ", "#X#", " # ", {item('#', 266), item('X', 331)});
    addShapedRecipeSingle(result(345), " # ", "#X#", " # ", {item('#', 265), item('X', 331)});
    addShapedRecipeSingle(result(355), "###", "XXX", {anyAux('#', 35), anyAux('X', kPlanks)});
    // Carpets keep the wool's aux; stained clay takes the dye's colour on the
    // wool scale.
    for (int i = 0; i < 16; ++i) {
        // Two cells wide and one high, so the two wools must lie side by side and have the same
        // aux.
        addShapedRecipeSingle(result(171, 3, i), "##", {withAux('#', 35, i)});
        // Dye 4 gives aux 11 and dye 15 gives aux 0, the same reversal as for wool in
        // addDyeRecipes. Eight blocks around one dye give eight back.
        addShapedRecipeSingle(result(159, 8, 15 - i), "###", "#X#", "###",
                              {anyAux('#', 172), withAux('X', 351, i)});
    }
}
