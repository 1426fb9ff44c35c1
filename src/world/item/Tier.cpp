/*
 * Holds the fixed tool materials and answers which item mends each; isRepairItem compares against
 * getTierItem, so a change there changes both.
 */
#include "world/item/Tier.h"

#include "world/item/ItemInstance.h"

const Tier Tier::WOOD{0, 59, 2.0f, 0, 15};
const Tier Tier::STONE{1, 131, 4.0f, 1, 5};
const Tier Tier::IRON{2, 250, 6.0f, 2, 14};
const Tier Tier::DIAMOND{3, 1561, 8.0f, 3, 10};
const Tier Tier::GOLD{0, 32, 12.0f, 0, 22};

ItemInstance Tier::getTierItem() const {
    switch (level) {
    // Wood and gold share level 0, so the speed tells them apart: 2.0 gives planks, 12.0 gold
    // ingots.
    case 0: return speed == 2.0f ? ItemInstance(5, 1, 0) : ItemInstance(266, 1, 0);
    case 1: return ItemInstance(1, 1, 0);
    case 2: return ItemInstance(265, 1, 0);
    case 3: return ItemInstance(264, 1, 0);
    default: return ItemInstance(0, 0, 0);
    }
}

bool Tier::isRepairItem(const ItemInstance& candidate) const {
    const ItemInstance repair = getTierItem();
    // A stack with a tile is compared by tile, not by item; aux and count play no part.
    const bool repairIsItem = repair.tile == nullptr && repair.item != nullptr;
    const bool candidateIsItem = candidate.tile == nullptr && candidate.item != nullptr;
    if (repairIsItem != candidateIsItem) {
        return false;
    }
    if (repairIsItem) {
        return repair.item == candidate.item;
    }
    return repair.tile != nullptr && repair.tile == candidate.tile;
}
