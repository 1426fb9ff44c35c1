/*
 * Matches a grid against a list of ingredients wherever the stacks lie. Each filled cell strikes
 * one fitting ingredient off a working list; a stack that fits none, or an ingredient left over,
 * fails the match.
 */
#include "world/item/crafting/ShapelessRecipe.h"

#include "world/item/crafting/CraftingContainer.h"

#include <algorithm>

ShapelessRecipe::ShapelessRecipe(std::vector<ItemInstance> results, std::vector<ItemInstance> ingredients)
    : Recipe(std::move(results)), ingredients(std::move(ingredients)) {
    // `this->` is needed: the parameter of the same name has been moved from.
    for (const ItemInstance& ingredient : this->ingredients) {
        if (!ingredient.isNull()) {
            addKey(keys, ingredient.getIdAuxKey(), 1);
        }
    }
}

bool ShapelessRecipe::matches(CraftingContainer& grid) const {
    std::vector<const ItemInstance*> left;
    left.reserve(ingredients.size());
    for (const ItemInstance& ingredient : ingredients) {
        left.push_back(&ingredient);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3 && column < grid.width; ++column) {
            const ItemInstance* stack = grid.getItem(column + row * grid.width);
            if (stack == nullptr || stack->isNull()) {
                continue;
            }
            if (left.empty()) {
                return false;
            }
            // Takes the first fit in list order and never revisits it, so order counts when an
            // any-aux and an exact-aux ingredient share an item type.
            const auto found =
                std::find_if(left.begin(), left.end(),
                             [stack](const ItemInstance* ingredient) { return fits(*ingredient, *stack); });
            if (found == left.end()) {
                return false;
            }
            left.erase(found);
        }
    }
    return left.empty();
}
