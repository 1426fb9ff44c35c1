#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

// The brewing rules the brewing stand follows: which ingredients act, on
// which bottles, and what a bottle becomes. Filled once at start-up, then
// read on the level thread.
//
// Stand-in until brewing exists: container mixes only (an ingredient turns
// a bottle item into another, keeping its aux), none registered by default,
// and no potion mixes.
class BrewingTable {
public:
    struct ContainerMix {
        int32_t from;
        int32_t ingredient;
        int32_t to;
    };

    static void addContainerMix(int32_t from, int32_t ingredient, int32_t to);
    static void clear();

    static bool isIngredient(const ItemInstance& ingredient);
    static bool isPotionIngredient(const ItemInstance&) { return false; }
    static bool hasContainerMix(const ItemInstance& bottle, const ItemInstance& ingredient);
    static bool hasPotionMix(const ItemInstance&, const ItemInstance&) { return false; }
    // The bottle after the ingredient acted on it (count 1), or the bottle
    // itself when nothing matches.
    static ItemInstance mix(const ItemInstance& ingredient, const ItemInstance& bottle);

private:
    static std::vector<ContainerMix> containerMixes;
};
