/*
 * Turns the ingredient definitions of the table into ShapedRecipe and ShapelessRecipe objects and
 * keeps them in one process-wide registry. The shaped overloads funnel downwards: fixed-row forms
 * gather their rows in a vector, the vector form wraps its one result in a list, and
 * addShapedRecipe builds the cell grid. Both kinds get their stacks from
 * RecipeIngredient::toStack. Each add appends to `recipes`, so the order of the calls is the order
 * a reader of getRecipes sees.
 */
#include "world/item/crafting/Recipes.h"

#include "world/item/Item.h"
#include "world/item/crafting/ShapedRecipe.h"
#include "world/item/crafting/ShapelessRecipe.h"
#include "world/level/tile/Tile.h"

#include <map>

namespace {

// getInstance and teardown share this owning pointer; null means not built yet, which is how
// teardown makes the next getInstance build again.
std::unique_ptr<Recipes>& instance() {
    static std::unique_ptr<Recipes> registry;
    return registry;
}

} // namespace

ItemInstance RecipeIngredient::toStack() const {
    if (item != nullptr) {
        return ItemInstance(*item, 1, 0);
    }
    if (tile != nullptr) {
        return ItemInstance(*tile, 1, -1);
    }
    if (!instance.isNull()) {
        return instance;
    }
    return {};
}

// The reference, and every recipe reached through it, dies with teardown, so do not keep one
// across that call.
Recipes& Recipes::getInstance() {
    std::unique_ptr<Recipes>& registry = instance();
    if (registry == nullptr) {
        registry = std::make_unique<Recipes>();
    }
    return *registry;
}

void Recipes::teardown() {
    instance().reset();
}

Recipes::Recipes() {
    addToolRecipes();
    addWeaponRecipes();
    addStorageBlockRecipes();
    addFoodRecipes();
    addBuildingBlockRecipes();
    addArmorRecipes();
    addDyeRecipes();
    addRemainingRecipes();
}

// {"XX", "X#", " #"} joins to "XXX# #", width 2 and height 3; character 5, '#', lands in column 1
// of row 2.
void Recipes::addShapedRecipe(std::vector<ItemInstance> results, const std::vector<std::string>& rows,
                              const Definitions& definitions) {
    if (rows.empty()) {
        return;
    }
    std::string pattern;
    for (const std::string& row : rows) {
        pattern += row;
    }
    // The first row alone sets the width, so a row of another length would shift the cells after
    // it.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    std::map<char, ItemInstance> byKey;
    for (const RecipeIngredient& definition : definitions) {
        byKey.try_emplace(definition.key, definition.toStack());
    }
    std::vector<ItemInstance> grid(static_cast<size_t>(width * height));
    for (size_t i = 0; i < grid.size() && i < pattern.size(); ++i) {
        const auto found = byKey.find(pattern[i]);
        if (found != byKey.end()) {
            grid[i] = found->second;
        }
    }
    recipes.push_back(std::make_unique<ShapedRecipe>(width, height, std::move(grid), std::move(results)));
}

void Recipes::addShapedRecipeSingle(const ItemInstance& result, const std::vector<std::string>& rows,
                                    const Definitions& definitions) {
    addShapedRecipe({result}, rows, definitions);
}

void Recipes::addShapedRecipeSingle(const ItemInstance& result, const std::string& row1,
                                    const Definitions& definitions) {
    addShapedRecipeSingle(result, std::vector<std::string>{row1}, definitions);
}

void Recipes::addShapedRecipeSingle(const ItemInstance& result, const std::string& row1,
                                    const std::string& row2, const Definitions& definitions) {
    addShapedRecipeSingle(result, std::vector<std::string>{row1, row2}, definitions);
}

void Recipes::addShapedRecipeSingle(const ItemInstance& result, const std::string& row1,
                                    const std::string& row2, const std::string& row3,
                                    const Definitions& definitions) {
    addShapedRecipeSingle(result, std::vector<std::string>{row1, row2, row3}, definitions);
}

void Recipes::addSingleIngredientRecipe(const ItemInstance& result, const ItemInstance& ingredient) {
    addShapedRecipeSingle(result, "#", {RecipeIngredient('#', ingredient)});
}

// A stack needed twice must be listed twice. The list order is kept, and the keys of the
// definitions are not read.
void Recipes::addShapelessRecipe(const ItemInstance& result, const Definitions& ingredients) {
    std::vector<ItemInstance> stacks;
    stacks.reserve(ingredients.size());
    for (const RecipeIngredient& ingredient : ingredients) {
        stacks.push_back(ingredient.toStack());
    }
    recipes.push_back(
        std::make_unique<ShapelessRecipe>(std::vector<ItemInstance>{result}, std::move(stacks)));
}
