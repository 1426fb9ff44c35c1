#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <map>

// The smelting table: what an input stack gives in a furnace. One process-
// wide table, filled on first use and unchanged afterwards; level thread.
//
// Stand-in until the crafting recipes exist: the lookups the furnace makes
// and the table's entries; no teardown or furnace-item query yet.
class FurnaceRecipes {
public:
    static FurnaceRecipes& getInstance();

    // The result (count 1) for the input: by id first, then by id and aux;
    // the empty stack for none or an empty input.
    ItemInstance getResult(const ItemInstance& input) const;

    // Results are kept as ids and made on each lookup, so that items
    // registered later resolve.
    void addFurnaceRecipe(int32_t id, int32_t resultId, int32_t resultAux);
    void addFurnaceRecipeAuxData(int32_t id, int32_t aux, int32_t resultId, int32_t resultAux);

private:
    struct Result {
        int32_t id;
        int32_t aux;
    };

    FurnaceRecipes();

    std::map<int32_t, Result> byId;
    std::map<int32_t, Result> byIdAndAux;
};
