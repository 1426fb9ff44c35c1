#pragma once

#include "world/item/crafting/Recipe.h"

// A list of ingredients laid anywhere in the grid, each grid stack taking the
// first remaining ingredient it fits (greedy, no backtracking); every
// ingredient must be taken and no grid stack left over.
class ShapelessRecipe : public Recipe {
public:
    ShapelessRecipe(std::vector<ItemInstance> results, std::vector<ItemInstance> ingredients);

    bool matches(CraftingContainer& grid) const override;
    int size() const override { return static_cast<int>(ingredients.size()); }
    const ItemInstance* getIngredient(int, int, bool) const override { return nullptr; }
    bool isShapeless() const override { return true; }
    bool requiresCraftingTable() const override { return ingredients.size() > 4; }

    const std::vector<ItemInstance>& getIngredients() const { return ingredients; }

private:
    std::vector<ItemInstance> ingredients;
};
