/*
 * Compares a crafting grid with a fixed pattern by sliding the pattern over a 3 by 3 area. The
 * constructor counts the filled cells into `keys`; matches then tries each offset, mirrored and
 * plain, through _matches. One fitting placement is enough.
 */
#include "world/item/crafting/ShapedRecipe.h"

#include "world/item/crafting/CraftingContainer.h"

ShapedRecipe::ShapedRecipe(int width, int height, std::vector<ItemInstance> grid,
                           std::vector<ItemInstance> results)
    : Recipe(std::move(results)), width(width), height(height), cells(std::move(grid)) {
    for (const ItemInstance& cell : cells) {
        if (!cell.isNull()) {
            addKey(keys, cell.getIdAuxKey(), 1);
        }
    }
}

bool ShapedRecipe::matches(CraftingContainer& grid) const {
    // A pattern 2 wide and 3 high gets offsets 0 and 1 across and only 0 down.
    for (int ox = 0; ox <= 3 - width; ++ox) {
        for (int oy = 0; oy <= 3 - height; ++oy) {
            if (_matches(grid, ox, oy, true) || _matches(grid, ox, oy, false)) {
                return true;
            }
        }
    }
    return false;
}

bool ShapedRecipe::_matches(CraftingContainer& grid, int ox, int oy, bool mirrored) const {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const int rx = x - ox;
            const int ry = y - oy;
            const ItemInstance* expected = nullptr;
            if (rx >= 0 && rx < width && ry >= 0 && ry < height) {
                // Only the column is reversed: at width 3, rx 0 reads column 2.
                const int column = mirrored ? width - 1 - rx : rx;
                expected = &cells[static_cast<size_t>(ry * width + column)];
            }
            // In a grid two wide, column 2 counts as empty; its index would land on the first cell
            // of the next row.
            const ItemInstance* actual = x < grid.width ? grid.getItem(y * grid.width + x) : nullptr;
            const bool expectedEmpty = expected == nullptr || expected->isNull();
            const bool actualEmpty = actual == nullptr || actual->isNull();
            if (expectedEmpty != actualEmpty) {
                return false;
            }
            if (!expectedEmpty && !fits(*expected, *actual)) {
                return false;
            }
        }
    }
    return true;
}

const ItemInstance* ShapedRecipe::getIngredient(int x, int y, bool centred) const {
    // Shifting the asked cell back by one puts column 0 of a one-wide pattern at x = 1.
    if (centred) {
        if (width == 1) {
            --x;
        }
        if (height == 1) {
            --y;
        }
    }
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return nullptr;
    }
    return &cells[static_cast<size_t>(x + y * width)];
}
