// The seven groups of the crafting table: tools, weapons, storage blocks,
// food, building blocks, armour, dyes and wool.
#include "world/item/crafting/Recipes.h"

#include "world/item/crafting/RecipeTableNames.h"

#include <array>

using namespace RecipeTableNames;

namespace {

constexpr int kStick = 280;
// Planks, cobblestone, iron, diamond, gold.
constexpr std::array<int, 5> kToolMaterials = {5, 4, 265, 264, 266};

} // namespace

// Row m of `tools` belongs to entry m of kToolMaterials: m = 2 takes 265 and makes 257, 256, 258
// and 292. Reordering one list alone would give tools the wrong material.
void Recipes::addToolRecipes() {
    // Pickaxe, shovel, axe, hoe of each material.
    constexpr std::array<std::array<int, 4>, 5> tools = {{
        {270, 269, 271, 290},
        {274, 273, 275, 291},
        {257, 256, 258, 292},
        {278, 277, 279, 293},
        {285, 284, 286, 294},
    }};
    for (size_t m = 0; m < kToolMaterials.size(); ++m) {
        // One definition list serves all four patterns. `material` gives 5 and 4 the tile form, so
        // planks of different auxes may be mixed in one tool, while 265, 264 and 266 get the item
        // form and need aux 0.
        const Definitions key = {item('#', kStick), material('X', kToolMaterials[m])};
        addShapedRecipeSingle(result(tools[m][0]), "XXX", " # ", " # ", key);
        addShapedRecipeSingle(result(tools[m][1]), "X", "#", "#", key);
        // Entered in one hand only: ShapedRecipe also tries the pattern mirrored, so "XX", "#X",
        // "# " makes the same axe. The hoe below relies on this too.
        addShapedRecipeSingle(result(tools[m][2]), "XX", "X#", " #", key);
        addShapedRecipeSingle(result(tools[m][3]), "XX", " #", " #", key);
    }
    // The mirrored try makes either diagonal work.
    addShapedRecipeSingle(result(359), " #", "# ", {item('#', 265)});
}

void Recipes::addWeaponRecipes() {
    // Shares its index with kToolMaterials, as `tools` does: m = 4 pairs 283 with 266.
    constexpr std::array<int, 5> swords = {268, 272, 267, 276, 283};
    for (size_t m = 0; m < kToolMaterials.size(); ++m) {
        addShapedRecipeSingle(result(swords[m]), "X", "X", "#",
                              {item('#', kStick), material('X', kToolMaterials[m])});
    }
    // The blanks are part of the pattern: a stack in the middle cell or in a blank corner stops
    // the match.
    addShapedRecipeSingle(result(261), " #X", "# X", " #X", {item('X', 287), item('#', kStick)});
    addShapedRecipeSingle(result(262, 4), "X", "#", "Y", {item('Y', 288), item('X', 318), item('#', kStick)});
}

// Each pair gives two opposite recipes, nine of the item to one block and one block back to nine.
// The numbers must agree both ways, or a round trip would gain or lose items.
void Recipes::addStorageBlockRecipes() {
    struct Pair {
        int block;
        int id;
        // The aux of the item side, used both as ingredient and as result: for block 22, nine of
        // 351 with aux 4 go in and nine with aux 4 come out.
        int aux;
    };
    constexpr std::array<Pair, 8> pairs = {{
        {41, 266, 0},
        {42, 265, 0},
        {57, 264, 0},
        {133, 388, 0},
        {152, 331, 0},
        {22, 351, 4},
        {170, 296, 0},
        {173, 263, 0},
    }};
    for (const Pair& pair : pairs) {
        // The instance form is needed for 351, where the item form would ask for aux 0 instead of
        // 4. For pairs with aux 0 the two forms accept the same stacks.
        addShapedRecipeSingle(result(pair.block), "###", "###", "###", {withAux('#', pair.id, pair.aux)});
        addShapedRecipeSingle(result(pair.id, 9, pair.aux), "#", {anyAux('#', pair.block)});
    }
    // Both sides of this pair are items, so it stays out of the loop, whose unpacking recipe looks
    // the block up as a tile.
    addShapedRecipeSingle(result(266), "###", "###", "###", {item('#', 371)});
    addShapedRecipeSingle(result(371, 9), "#", {item('#', 266)});
}

void Recipes::addFoodRecipes() {
    addShapedRecipeSingle(result(282), "RB", " #", {anyAux('R', 39), anyAux('B', 40), item('#', 281)});
    // The shaped entry wants the two tiles side by side with 281 under one of them; this twin
    // takes the same three stacks in any cells.
    addShapelessRecipe(result(282), {anyAux(0, 39), anyAux(0, 40), item(0, 281)});
    addShapedRecipeSingle(result(459), "BBB", "BBB", " # ", {item('B', 457), item('#', 281)});
    // Aux 3 has to be named, since the item form would accept only aux 0 of 351.
    addShapedRecipeSingle(result(357, 8), "#X#", {withAux('X', 351, 3), item('#', 296)});
    addShapedRecipeSingle(result(103), "MMM", "MMM", "MMM", {item('M', 360)});
    // Uses the same item as the nine-cell recipe above without a clash, because cells outside a
    // pattern must be empty.
    addShapedRecipeSingle(result(362), "M", {item('M', 360)});
    addShapedRecipeSingle(result(361, 4), "M", {anyAux('M', 86)});
    addShapedRecipeSingle(result(400), "RB", " #", {anyAux('R', 86), item('B', 353), item('#', 344)});
    addShapelessRecipe(result(400), {anyAux(0, 86), item(0, 353), item(0, 344)});
    // The arrangement with 39 and 375 exchanged, and the shapeless form, are added in
    // addRemainingRecipes.
    addShapedRecipeSingle(result(376), "RB", " #", {item('R', 375), item('B', 353), anyAux('#', 39)});
}

void Recipes::addBuildingBlockRecipes() {
    // The blank centre must be empty, so a ninth plank there stops the match.
    addShapedRecipeSingle(result(54), "###", "# #", "###", {anyAux('#', 5)});
    addShapedRecipeSingle(result(61), "###", "# #", "###", {anyAux('#', 4)});
    addShapedRecipeSingle(result(58), "##", "##", {anyAux('#', 5)});
    addShapedRecipeSingle(result(245), "##", "##", {anyAux('#', 4)});
    // Limited to aux 0 of tile 12; the tile form would let its other auxes in.
    addShapedRecipeSingle(result(24), "##", "##", {withAux('#', 12, 0)});
    addShapedRecipeSingle(result(24, 4, 2), "##", "##", {anyAux('#', 24)});
    addShapedRecipeSingle(result(24, 1, 1), "#", "#", {withAux('#', 44, 1)});
    // Stone, then the three smooth kinds, to stone bricks.
    for (const int aux : {0, 6, 4, 2}) {
        // One recipe per aux, because an ingredient fits either one aux or all of them. The tile
        // form would also take auxes 1, 3 and 5, whose 2 by 2 squares make 1:2, 1:4 and 1:6 at the
        // end of this method.
        addShapedRecipeSingle(result(98, 4), "##", "##", {withAux('#', 1, aux)});
    }
    addShapedRecipeSingle(result(98, 1, 1), "SV", {anyAux('S', 98), anyAux('V', 106)});
    addShapelessRecipe(result(98, 1, 1), {anyAux(0, 98), anyAux(0, 106)});
    addShapedRecipeSingle(result(98, 1, 3), "S", "S", {withAux('S', 44, 5)});
    addShapedRecipeSingle(result(48), "SV", {anyAux('S', 4), anyAux('V', 106)});
    addShapelessRecipe(result(48), {anyAux(0, 4), anyAux(0, 106)});
    addShapedRecipeSingle(result(101, 16), "###", "###", {item('#', 265)});
    addShapedRecipeSingle(result(102, 16), "###", "###", {anyAux('#', 20)});
    addShapedRecipeSingle(result(112), "NN", "NN", {item('N', 405)});
    addShapedRecipeSingle(result(155), "NN", "NN", {item('N', 406)});
    addShapedRecipeSingle(result(155, 1, 1), "#", "#", {withAux('#', 44, 6)});
    // Only aux 0 goes in, so the results with aux 1 and 2 cannot be turned into more of aux 2.
    addShapedRecipeSingle(result(155, 2, 2), "#", "#", {withAux('#', 155, 0)});
    // Mirroring turns this into "QC", "CQ", so one entry covers both ways of laying the chequer.
    addShapedRecipeSingle(result(1, 2, 3), "CQ", "QC", {anyAux('C', 4), item('Q', 406)});
    addShapedRecipeSingle(result(1, 1, 1), "SQ", {withAux('S', 1, 3), item('Q', 406)});
    addShapelessRecipe(result(1, 1, 1), {withAux(0, 1, 3), item(0, 406)});
    addShapedRecipeSingle(result(1, 2, 5), "SC", {withAux('S', 1, 3), anyAux('C', 4)});
    addShapelessRecipe(result(1, 2, 5), {withAux(0, 1, 3), anyAux(0, 4)});
    addShapedRecipeSingle(result(1, 4, 4), "SS", "SS", {withAux('S', 1, 3)});
    addShapedRecipeSingle(result(1, 4, 2), "SS", "SS", {withAux('S', 1, 1)});
    addShapedRecipeSingle(result(1, 4, 6), "SS", "SS", {withAux('S', 1, 5)});
}

void Recipes::addArmorRecipes() {
    // Entry m goes with row m of `pieces`: m = 0 makes 298 to 301 from 334. These are all items,
    // so the item form is used and only aux 0 fits.
    constexpr std::array<int, 4> materials = {334, 265, 264, 266};
    // Helmet, chestplate, leggings, boots of each material.
    constexpr std::array<std::array<int, 4>, 4> pieces = {{
        {298, 299, 300, 301},
        {306, 307, 308, 309},
        {310, 311, 312, 313},
        {314, 315, 316, 317},
    }};
    for (size_t m = 0; m < materials.size(); ++m) {
        const Definitions key = {item('X', materials[m])};
        // Two rows high, so it fits in the upper or the lower two rows of the grid. It stays
        // distinct from the leggings, which start with the same rows, because the third row must
        // then be empty.
        addShapedRecipeSingle(result(pieces[m][0]), "XXX", "X X", key);
        addShapedRecipeSingle(result(pieces[m][1]), "X X", "XXX", "XXX", key);
        addShapedRecipeSingle(result(pieces[m][2]), "XXX", "X X", "X X", key);
        addShapedRecipeSingle(result(pieces[m][3]), "X X", "X X", key);
    }
}

void Recipes::addDyeRecipes() {
    constexpr int kDye = 351;
    constexpr int kCloth = 35;
    // Only white wool takes a dye; the wool scale runs opposite to the dyes'.
    for (int dye = 0; dye < 16; ++dye) {
        // Dye 4 gives wool 11 and dye 1 gives wool 14; dye 15 gives wool 0, the aux the wool had
        // before.
        addShapedRecipeSingle(result(kCloth, 1, 15 - dye), "#C",
                              {withAux('#', kDye, dye), withAux('C', kCloth, 0)});
    }
    addShapedRecipeSingle(result(kDye, 1, 11), "#", {withAux('#', 37, 0)});
    addShapedRecipeSingle(result(kDye, 2, 1), "#", {withAux('#', 244, 0)});
    addShapedRecipeSingle(result(kDye, 1, 1), "#", {withAux('#', 38, 0)});
    addShapedRecipeSingle(result(kDye, 3, 15), "#", {withAux('#', 352, 0)});

    // Each mix shaped, then its shapeless twin; keys #, %, O, L in order.
    struct Mix {
        int aux;
        int count;
        std::vector<std::string> rows;
        // Entry i is the dye of keys[i], so the order follows '#', '%', 'O', 'L', and a mix can
        // have four entries at most. A dye filling several cells under one character is listed
        // once.
        std::vector<int> dyes;
        // One entry for each stack laid in the grid. The mix of three with aux 7 lists 15 twice
        // here but once in `dyes`, since its '%' fills two cells.
        std::vector<int> shapeless;
    };
    // Several mixes share a result aux and differ in count: 13 comes as 2, 3 or 4, each from as
    // many dye stacks as it gives back.
    const Mix mixes[] = {
        {9, 2, {"#%"}, {1, 15}, {1, 15}},
        {14, 2, {"#%"}, {1, 11}, {1, 11}},
        {10, 2, {"#%"}, {2, 15}, {2, 15}},
        {8, 2, {"#%"}, {0, 15}, {0, 15}},
        {7, 2, {"#%"}, {8, 15}, {8, 15}},
        {7, 3, {"#%", " %"}, {0, 15}, {0, 15, 15}},
        {3, 2, {"#%", " O"}, {0, 1, 11}, {0, 1, 11}},
        {12, 2, {"#%"}, {4, 15}, {4, 15}},
        {6, 2, {"#%"}, {4, 2}, {4, 2}},
        {5, 2, {"#%"}, {4, 1}, {4, 1}},
        {13, 2, {"#%"}, {5, 9}, {5, 9}},
        {13, 3, {"#%", " O"}, {4, 1, 9}, {4, 1, 9}},
        {13, 4, {"#%", "OL"}, {4, 15, 1, 1}, {4, 15, 1, 1}},
    };
    constexpr std::array<char, 4> keys = {'#', '%', 'O', 'L'};
    for (const Mix& mix : mixes) {
        Definitions shaped;
        for (size_t i = 0; i < mix.dyes.size(); ++i) {
            shaped.push_back(withAux(keys[i], kDye, mix.dyes[i]));
        }
        // Passes the rows as a vector, since their number varies from one mix to the next.
        addShapedRecipeSingle(result(kDye, mix.count, mix.aux), mix.rows, shaped);
        Definitions shapeless;
        for (const int dye : mix.shapeless) {
            shapeless.push_back(withAux(0, kDye, dye));
        }
        addShapelessRecipe(result(kDye, mix.count, mix.aux), shapeless);
    }

    // Flower and double-plant kinds.
    struct Plant {
        int id;
        int aux;
        int count;
        int dye;
    };
    constexpr std::array<Plant, 12> plants = {{
        {38, 1, 1, 12},
        {38, 2, 1, 13},
        {38, 3, 1, 7},
        {38, 4, 1, 1},
        {38, 5, 1, 14},
        {38, 6, 1, 7},
        {38, 7, 1, 9},
        {38, 8, 1, 7},
        {175, 0, 2, 11},
        {175, 1, 2, 13},
        {175, 4, 2, 1},
        {175, 5, 2, 9},
    }};
    for (const Plant& plant : plants) {
        // The aux must be exact, as it alone tells the kinds of 38 apart: 38:1 gives dye 12 and
        // 38:2 gives dye 13. Entries of 175 give two dyes for one plant.
        addShapedRecipeSingle(result(kDye, plant.count, plant.dye), "#", {withAux('#', plant.id, plant.aux)});
    }
}
