#pragma once

#include "world/item/enchanting/EnchantmentInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ListTag;

// The enchantments of one item stack, sorted by id into three lists, as the
// stack's user data keeps them under "ench": a list of {"id", "lvl"}
// compounds, list 0 first.
// Adding follows the definitions: the item kind must take the enchantment,
// a repeated id merges up to its maximum level, and two different
// enchantments of one exclusion group never stand together. Loading keeps
// what was saved.
class ItemEnchantSet {
public:
    static constexpr int kListCount = 3;

    // `slot` is the enchant-slot mask of the stack's item; 0 takes nothing.
    explicit ItemEnchantSet(int32_t slot);

    // 0 the armour enchantments, 1 those of melee hits, 2 the others; -1 for
    // ids that have no list (24, 25, above 26, negative).
    static int getListIndex(int32_t id);

    // True when the set changed: appended, or merged into the entry of the
    // same id (equal levels give one more, else the higher stays).
    bool addEnchant(const EnchantmentInstance& enchant);
    // Offers every entry of `other`, list by list; answers how many were
    // taken.
    int addEnchants(const ItemEnchantSet& other);
    // The three lists one after the other.
    std::vector<EnchantmentInstance> getAllEnchants() const;
    // A copy of one list; empty for an index outside 0..2.
    std::vector<EnchantmentInstance> getEnchants(int listIndex) const;
    bool isEmpty() const;
    // The anvil value: the sum of level x weight (frequency 1: 8, 2: 4,
    // 5: 2, 10: 1, else 0); from a book the weight is halved, at least 1.
    int getTotalValue(bool fromBook) const;

    std::unique_ptr<ListTag> save() const;
    // Replaces the lists from a saved list: compounds only, ids without a
    // list skipped, levels kept as they are. The slot mask stays.
    void load(const ListTag& list);
    // Each entry's name and level, in list order.
    std::vector<std::string> getEnchantNames() const;

    int32_t slot;
    std::array<std::vector<EnchantmentInstance>, kListCount> lists;
};
