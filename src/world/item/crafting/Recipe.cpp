/*
 * Works out how often a recipe's needs are covered by a set of item counts, and matches single
 * stacks against ingredients.
 */
#include "world/item/crafting/Recipe.h"

#include <algorithm>

int Recipe::hasIngredientKeys(const KeyCounts& available) const {
    if (keys.empty()) {
        return 0;
    }
    // The scarcest key decides, with 99 as the ceiling. Needing 2 and 1 with 7 and 5 available
    // gives min(3, 5) = 3. Keys of 0 or below are skipped, so a recipe with no others gives 99.
    int times = 99;
    for (const auto& [key, needed] : keys) {
        if (key <= 0) {
            continue;
        }
        const auto found = available.find(key);
        if (found == available.end() || needed == 0 || found->second / needed == 0) {
            return 0;
        }
        times = std::min(times, found->second / needed);
    }
    return times;
}

void Recipe::addKey(KeyCounts& counts, int key, int n) {
    counts[key] += n;
}

std::vector<ItemInstance> Recipe::getIngredientStacks(const KeyCounts& counts) {
    std::vector<ItemInstance> stacks;
    stacks.reserve(counts.size());
    for (const auto& [key, count] : counts) {
        ItemInstance stack = ItemInstance::fromIdAuxKey(key);
        stack.count = static_cast<uint8_t>(count);
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

// Only the ingredient's aux can be the wildcard -1, so the arguments can't be swapped.
bool Recipe::fits(const ItemInstance& ingredient, const ItemInstance& stack) {
    return ingredient.item != nullptr && ingredient.item == stack.item &&
           (ingredient.aux == -1 || ingredient.aux == stack.aux);
}
