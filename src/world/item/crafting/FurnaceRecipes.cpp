#include "world/item/crafting/FurnaceRecipes.h"

FurnaceRecipes& FurnaceRecipes::getInstance() {
    static FurnaceRecipes table;
    return table;
}

FurnaceRecipes::FurnaceRecipes() {
    addFurnaceRecipe(15, 265, 0);            // iron ore: iron ingot
    addFurnaceRecipe(14, 266, 0);            // gold ore: gold ingot
    addFurnaceRecipe(129, 388, 0);           // emerald ore: emerald
    addFurnaceRecipe(56, 264, 0);            // diamond ore: diamond
    addFurnaceRecipe(12, 20, 0);             // sand: glass
    addFurnaceRecipe(319, 320, 0);           // porkchop
    addFurnaceRecipe(363, 364, 0);           // beef
    addFurnaceRecipe(365, 366, 0);           // chicken
    addFurnaceRecipeAuxData(349, 0, 350, 0); // cod
    addFurnaceRecipeAuxData(349, 1, 350, 1); // salmon
    addFurnaceRecipeAuxData(98, 0, 98, 2);   // stone bricks: cracked
    addFurnaceRecipe(4, 1, 0);               // cobblestone: stone
    addFurnaceRecipe(337, 336, 0);           // clay ball: brick
    addFurnaceRecipe(81, 351, 2);            // cactus: green dye
    addFurnaceRecipe(17, 263, 1);            // logs: charcoal
    addFurnaceRecipe(162, 263, 1);
    addFurnaceRecipe(87, 405, 0);  // netherrack: nether brick
    addFurnaceRecipe(392, 393, 0); // potato: baked
    addFurnaceRecipe(82, 172, 0);  // clay: hardened clay
    addFurnaceRecipe(16, 263, 0);  // coal ore: coal
    addFurnaceRecipe(73, 331, 0);  // redstone ore: redstone
    addFurnaceRecipe(21, 351, 4);  // lapis ore: lapis
    addFurnaceRecipe(153, 406, 0); // quartz ore: quartz
}

ItemInstance FurnaceRecipes::getResult(const ItemInstance& input) const {
    if (input.isNull()) {
        return {};
    }
    const int32_t id = input.getId();
    auto found = byId.find(id);
    if (found == byId.end()) {
        found = byIdAndAux.find(static_cast<int32_t>(static_cast<uint32_t>(id) << 16) |
                                static_cast<int32_t>(input.aux));
        if (found == byIdAndAux.end()) {
            return {};
        }
    }
    return ItemInstance(found->second.id, 1, found->second.aux);
}

void FurnaceRecipes::addFurnaceRecipe(int32_t id, int32_t resultId, int32_t resultAux) {
    byId[id] = {resultId, resultAux};
}

void FurnaceRecipes::addFurnaceRecipeAuxData(int32_t id, int32_t aux, int32_t resultId, int32_t resultAux) {
    byIdAndAux.try_emplace(static_cast<int32_t>(static_cast<uint32_t>(id) << 16) |
                               static_cast<int32_t>(static_cast<int16_t>(aux)),
                           Result{resultId, resultAux});
}
