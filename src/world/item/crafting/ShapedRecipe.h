#pragma once

#include "world/item/crafting/Recipe.h"

// A pattern of width x height cells (1 to 3 each), row by row; an empty stack
// marks a cell that must stay empty. It matches at any position of the grid
// where it fits, also mirrored left to right, never upside down; every grid
// cell outside it must be empty.
class ShapedRecipe : public Recipe {
public:
    ShapedRecipe(int width, int height, std::vector<ItemInstance> grid, std::vector<ItemInstance> results);

    bool matches(CraftingContainer& grid) const override;
    int size() const override { return width * height; }
    // Centred: a one-wide or one-high pattern shows in the middle column or
    // row of a 3 by 3 display.
    const ItemInstance* getIngredient(int x, int y, bool centred) const override;
    bool isShapeless() const override { return false; }
    bool requiresCraftingTable() const override { return width > 2 || height > 2; }

    const int width;
    const int height;

private:
    bool _matches(CraftingContainer& grid, int ox, int oy, bool mirrored) const;

    std::vector<ItemInstance> cells;
};
