#pragma once

#include "world/item/ItemInstance.h"

#include <map>
#include <vector>

class CraftingContainer;

// A crafting recipe: a pattern or a list of ingredient stacks laid into a
// crafting grid, and the stacks it makes. Ingredients match a grid stack of
// the same item type whose aux equals theirs, or any aux when theirs is -1;
// counts and user data are not compared.
//
// Built once with the registry (Recipes) and read-only afterwards; main
// thread only.
class Recipe {
public:
    // Ingredient key (ItemInstance::getIdAuxKey) to count, walked in
    // ascending key order.
    using KeyCounts = std::map<int, int>;

    virtual ~Recipe() = default;

    virtual bool matches(CraftingContainer& grid) const = 0;
    // What one making needs.
    const KeyCounts& getIngredientKeys() const { return keys; }
    // How many times the recipe can be made from `available`, at most 99;
    // 0 when it has no keys or one is short.
    int hasIngredientKeys(const KeyCounts& available) const;
    // The ingredient places.
    virtual int size() const = 0;
    const std::vector<ItemInstance>& getResultItems() const { return results; }
    // The results, as the screens read them.
    const std::vector<ItemInstance>& same() const { return results; }
    // The ingredient shown at a cell of the display, or null.
    virtual const ItemInstance* getIngredient(int x, int y, bool centred) const = 0;
    virtual bool isShapeless() const = 0;
    virtual bool requiresCraftingTable() const = 0;

    // Adds `n` to the count of `key`.
    static void addKey(KeyCounts& counts, int key, int n);
    // One stack per key, ascending, each of the key's count.
    static std::vector<ItemInstance> getIngredientStacks(const KeyCounts& counts);
    // The grid stack fits the ingredient: the same item type, and an aux of
    // -1 in the ingredient or equal auxes.
    static bool fits(const ItemInstance& ingredient, const ItemInstance& stack);

protected:
    explicit Recipe(std::vector<ItemInstance> results) : results(std::move(results)) {}

    KeyCounts keys;
    std::vector<ItemInstance> results;
};
