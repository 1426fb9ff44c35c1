#include "world/item/alchemy/BrewingTable.h"

std::vector<BrewingTable::ContainerMix> BrewingTable::containerMixes;

void BrewingTable::addContainerMix(int32_t from, int32_t ingredient, int32_t to) {
    containerMixes.push_back({from, ingredient, to});
}

void BrewingTable::clear() {
    containerMixes.clear();
}

bool BrewingTable::isIngredient(const ItemInstance& ingredient) {
    for (const ContainerMix& mix : containerMixes) {
        if (mix.ingredient == ingredient.getId()) {
            return true;
        }
    }
    return false;
}

bool BrewingTable::hasContainerMix(const ItemInstance& bottle, const ItemInstance& ingredient) {
    for (const ContainerMix& mix : containerMixes) {
        if (mix.from == bottle.getId() && mix.ingredient == ingredient.getId()) {
            return true;
        }
    }
    return false;
}

ItemInstance BrewingTable::mix(const ItemInstance& ingredient, const ItemInstance& bottle) {
    if (!bottle.isNull()) {
        for (const ContainerMix& mix : containerMixes) {
            if (mix.from == bottle.getId() && mix.ingredient == ingredient.getId()) {
                return ItemInstance(mix.to, 1, bottle.aux);
            }
        }
    }
    return bottle;
}
