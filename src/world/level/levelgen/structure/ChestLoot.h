#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class Container;
class Random;

// One entry of a chest's loot table: an item (its count unused), its weight
// and the range of its count. Used by the structures' chests and the monster
// room.
struct ChestLoot {
    ItemInstance item;
    int32_t weight = 0;
    int32_t minCount = 0;
    int32_t maxCount = 0;

    // `rolls` times: an entry by weight (r mod total, walking the weights),
    // a count from its range (a draw only when the range is wider than one),
    // stacks of at most the item's stack size, each into slot r mod size,
    // replacing what the slot held.
    static void fillChest(Random& random, const std::vector<ChestLoot>& table, Container& container,
                          int32_t rolls);
};
