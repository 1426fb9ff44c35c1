#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <map>

// The smelting table: what an input stack gives in a furnace. One process-
// wide table, built on first use, unchanged afterwards and freed by
// teardown; main thread only.
//
// Entries keep the result's id, count and aux, and every lookup makes a new
// stack from them: the caller owns what it gets, and items registered after
// the table was built still resolve.
class FurnaceRecipes {
public:
    static FurnaceRecipes& getInstance();
    // Frees the table; a later getInstance builds it again.
    static void teardown();

    // A new stack of the result: by id first (any aux), then by id and aux;
    // the empty stack for none or an empty input.
    ItemInstance getResult(const ItemInstance& input) const;
    // Either lookup finds an entry; false for an empty input.
    bool isFurnaceItem(const ItemInstance& input) const;

    // By id, any input aux; a later entry for the id replaces the earlier.
    void addFurnaceRecipe(int32_t id, int32_t resultId, int32_t resultAux);
    // By id and aux; a later entry for the same pair is dropped.
    void addFurnaceRecipeAuxData(int32_t id, int32_t aux, int32_t resultId, int32_t resultAux);

    FurnaceRecipes();

private:
    struct Result {
        int32_t id;
        int32_t aux;
    };

    // (id << 16) | aux, the aux widened from 16 bits with its sign.
    static int32_t _auxKey(int32_t id, int32_t aux);
    const Result* _find(const ItemInstance& input) const;

    std::map<int32_t, Result> byId;
    std::map<int32_t, Result> byIdAndAux;
};
