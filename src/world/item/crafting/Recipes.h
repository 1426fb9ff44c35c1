#pragma once

#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/RecipeIngredient.h"

#include <memory>
#include <string>
#include <vector>

// The crafting recipe registry: every recipe of the game in a fixed order,
// built in code by the constructor. One per process, made on first use
// (getInstance) and freed by teardown; main thread only. Needs the tile and
// item registries filled.
class Recipes {
public:
    using Definitions = std::vector<RecipeIngredient>;

    // The registry, built on the first call.
    static Recipes& getInstance();
    // Frees the registry; a later getInstance builds it again.
    static void teardown();

    // Builds the whole table.
    Recipes();
    // An empty registry, for building recipes one by one.
    struct Empty {};
    explicit Recipes(Empty) {}
    Recipes(const Recipes&) = delete;
    Recipes& operator=(const Recipes&) = delete;

    const std::vector<std::unique_ptr<Recipe>>& getRecipes() const { return recipes; }

    // Rows of one length; a space or a character without a definition is an
    // empty cell; the first definition of a character wins. No rows, no
    // recipe.
    void addShapedRecipe(std::vector<ItemInstance> results, const std::vector<std::string>& rows,
                         const Definitions& definitions);
    void addShapedRecipeSingle(const ItemInstance& result, const std::vector<std::string>& rows,
                               const Definitions& definitions);
    void addShapedRecipeSingle(const ItemInstance& result, const std::string& row1,
                               const Definitions& definitions);
    void addShapedRecipeSingle(const ItemInstance& result, const std::string& row1, const std::string& row2,
                               const Definitions& definitions);
    void addShapedRecipeSingle(const ItemInstance& result, const std::string& row1, const std::string& row2,
                               const std::string& row3, const Definitions& definitions);
    // "#" with '#' the ingredient stack.
    void addSingleIngredientRecipe(const ItemInstance& result, const ItemInstance& ingredient);
    void addShapelessRecipe(const ItemInstance& result, const Definitions& ingredients);

    // The groups of the table, in the order the constructor calls them.
    void addToolRecipes();
    void addWeaponRecipes();
    void addStorageBlockRecipes();
    void addFoodRecipes();
    void addBuildingBlockRecipes();
    void addArmorRecipes();
    void addDyeRecipes();
    // The entries after the groups.
    void addRemainingRecipes();

private:
    std::vector<std::unique_ptr<Recipe>> recipes;
};
