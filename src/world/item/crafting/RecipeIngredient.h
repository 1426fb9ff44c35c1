#pragma once

#include "world/item/ItemInstance.h"

class Item;
class Tile;

// One definition of a recipe: a pattern key character (0 in shapeless lists)
// and its ingredient, from the first source set of item, tile and instance.
struct RecipeIngredient {
    RecipeIngredient(char key, const Item& item) : item(&item), key(key) {}
    RecipeIngredient(char key, const Tile& tile) : tile(&tile), key(key) {}
    RecipeIngredient(char key, const ItemInstance& instance) : instance(instance), key(key) {}
    explicit RecipeIngredient(const Item& item) : RecipeIngredient(0, item) {}
    explicit RecipeIngredient(const Tile& tile) : RecipeIngredient(0, tile) {}
    explicit RecipeIngredient(const ItemInstance& instance) : RecipeIngredient(0, instance) {}
    RecipeIngredient() = default;

    // An item gives one of it with aux 0 (that aux only); a tile one of its
    // item form with aux -1 (any); an instance a copy of itself; none an
    // empty stack.
    ItemInstance toStack() const;

    const Item* item = nullptr;
    const Tile* tile = nullptr;
    ItemInstance instance;
    char key = 0;
};
