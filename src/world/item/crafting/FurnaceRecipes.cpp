/*
 * Answers smelting lookups from two maps, one keyed by id alone and one by id and aux packed into
 * a single integer. The constructor fills both, and getResult and isFurnaceItem share _find, so
 * they agree on what can be smelted.
 */
#include "world/item/crafting/FurnaceRecipes.h"

#include <memory>

namespace {

// The holder is a local static, so it exists before its first use, and teardown can empty it while
// getInstance can fill it again.
std::unique_ptr<FurnaceRecipes>& instance() {
    static std::unique_ptr<FurnaceRecipes> table;
    return table;
}

} // namespace

FurnaceRecipes& FurnaceRecipes::getInstance() {
    std::unique_ptr<FurnaceRecipes>& table = instance();
    if (table == nullptr) {
        table = std::make_unique<FurnaceRecipes>();
    }
    return *table;
}

void FurnaceRecipes::teardown() {
    // References from getInstance dangle after this, so callers must fetch the table anew.
    instance().reset();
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
    // Both fish share id 349, so they need the aux table; an entry by id alone would be found
    // first and hide them. Aux 2 of this id finds nothing.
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

int32_t FurnaceRecipes::_auxKey(int32_t id, int32_t aux) {
    // Id 349 with aux 1 gives 349 * 65536 + 1 = 22872065. The shift is done unsigned to avoid
    // signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(id) << 16) |
           static_cast<int32_t>(static_cast<int16_t>(aux));
}

// The pointer leads into a map node, which stays put when other entries are added, and is valid
// until the table is freed.
const FurnaceRecipes::Result* FurnaceRecipes::_find(const ItemInstance& input) const {
    if (input.isNull()) {
        return nullptr;
    }
    const int32_t id = input.getId();
    if (const auto found = byId.find(id); found != byId.end()) {
        return &found->second;
    }
    if (const auto found = byIdAndAux.find(_auxKey(id, input.aux)); found != byIdAndAux.end()) {
        return &found->second;
    }
    return nullptr;
}

ItemInstance FurnaceRecipes::getResult(const ItemInstance& input) const {
    const Result* result = _find(input);
    // The count is always 1, whatever the input's count.
    return result != nullptr ? ItemInstance(result->id, 1, result->aux) : ItemInstance();
}

bool FurnaceRecipes::isFurnaceItem(const ItemInstance& input) const {
    return _find(input) != nullptr;
}

void FurnaceRecipes::addFurnaceRecipe(int32_t id, int32_t resultId, int32_t resultAux) {
    byId[id] = {resultId, resultAux};
}

void FurnaceRecipes::addFurnaceRecipeAuxData(int32_t id, int32_t aux, int32_t resultId, int32_t resultAux) {
    byIdAndAux.try_emplace(_auxKey(id, aux), Result{resultId, resultAux});
}
