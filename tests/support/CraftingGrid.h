#pragma once

#include "support/TileTestEnvironment.h"
#include "world/item/Item.h"
#include "world/item/crafting/CraftingContainer.h"
#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/Recipes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The tiles and the items the recipes name, registered for the test process.
inline void registerCraftingItems() {
    TileTestEnvironment::registerTiles();
    Item::initItems();
}

// One kind of grid stack in a drawn grid: id and aux.
struct GridStack {
    int id;
    int aux = 0;
};

// A crafting grid drawn as rows of characters ('.' or ' ' empty), each other
// character looked up in `legend`. Width and height come from the rows.
inline std::unique_ptr<CraftingContainer> drawGrid(const std::vector<std::string>& rows,
                                                   const std::map<char, GridStack>& legend) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
    auto grid = std::make_unique<CraftingContainer>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width && x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            const auto found = legend.find(c);
            if (found != legend.end()) {
                grid->setItem(y * width + x, ItemInstance(found->second.id, 1, found->second.aux));
            }
        }
    }
    return grid;
}

// What the crafting screens take from a grid: the first recipe in table
// order that matches (those needing the table left out of a 2 by 2 grid);
// null for none.
inline const Recipe* findRecipe(const Recipes& recipes, CraftingContainer& grid) {
    for (const auto& recipe : recipes.getRecipes()) {
        if (grid.width < 3 && recipe->requiresCraftingTable()) {
            continue;
        }
        if (recipe->matches(grid)) {
            return recipe.get();
        }
    }
    return nullptr;
}
