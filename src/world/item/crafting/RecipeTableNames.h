#pragma once

#include "world/item/Item.h"
#include "world/item/crafting/RecipeIngredient.h"
#include "world/level/tile/Tile.h"

// Shorthands of the recipe table: results and the three ingredient forms by
// id. A form whose item or tile is not registered gives an ingredient no grid
// fits, and a result that is not valid.
namespace RecipeTableNames {

inline ItemInstance result(int id, int count = 1, int aux = 0) {
    return ItemInstance(id, count, aux);
}

// The item form: aux 0 only.
inline RecipeIngredient item(char key, int id) {
    const Item* found = id >= 0 && id < Item::kItemCount ? Item::items[static_cast<size_t>(id)] : nullptr;
    if (found == nullptr) {
        RecipeIngredient none;
        none.key = key;
        return none;
    }
    return RecipeIngredient(key, *found);
}

// The tile form: any aux.
inline RecipeIngredient anyAux(char key, int id) {
    const Tile* found = id >= 0 && id < Tile::kTileCount ? Tile::tiles[static_cast<size_t>(id)] : nullptr;
    if (found == nullptr) {
        RecipeIngredient none;
        none.key = key;
        return none;
    }
    return RecipeIngredient(key, *found);
}

// The instance form: that aux only.
inline RecipeIngredient withAux(char key, int id, int aux) {
    return RecipeIngredient(key, ItemInstance(id, 1, aux));
}

// A material of the tools and weapons: the tile form for a tile, the item
// form for an item.
inline RecipeIngredient material(char key, int id) {
    return id < 256 ? anyAux(key, id) : item(key, id);
}

} // namespace RecipeTableNames
