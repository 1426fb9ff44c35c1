#pragma once

#include <cstdint>

class ItemInstance;

// A tool material: the harvest level, the durability, the speed on tiles the
// tool suits, the bonus damage and the enchantability of the tools made of
// it. Five fixed records.
struct Tier {
    int32_t level;
    int32_t uses;
    float speed;
    int32_t damage;
    int32_t enchantValue;

    static const Tier WOOD;
    static const Tier STONE;
    static const Tier IRON;
    static const Tier DIAMOND;
    static const Tier GOLD;

    // One item that repairs the tools of this tier: planks, stone, iron
    // ingot, diamond or gold ingot; an empty stack for an unknown level.
    ItemInstance getTierItem() const;
    // The candidate is this tier's repair item: the same item, or the same
    // tile when both are tiles.
    bool isRepairItem(const ItemInstance& candidate) const;
};
