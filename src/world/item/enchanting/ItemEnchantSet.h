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
//
// Stand-in until the enchantment definitions exist: loading, saving, the
// lists and the names are those of the set; addEnchant knows no maximum
// levels, item kinds or exclusion groups, so it refuses an id the set holds
// already instead of merging, and takes any other id that has a list.
class ItemEnchantSet {
public:
    static constexpr int kListCount = 3;

    // `slot` is the enchant-slot mask of the stack's item; 0 takes nothing.
    explicit ItemEnchantSet(int32_t slot);

    // 0 the armour enchantments, 1 those of melee hits, 2 the others; -1 for
    // ids that have no list (24, 25, above 26, negative).
    static int getListIndex(int32_t id);

    // True when the set changed.
    bool addEnchant(const EnchantmentInstance& enchant);
    // Offers every entry of `other`, list by list; answers how many were
    // taken.
    int addEnchants(const ItemEnchantSet& other);
    // The three lists one after the other.
    std::vector<EnchantmentInstance> getAllEnchants() const;
    bool isEmpty() const;

    std::unique_ptr<ListTag> save() const;
    // Replaces the lists from a saved list: compounds only, ids without a
    // list skipped, levels kept as they are. The slot mask stays.
    void load(const ListTag& list);
    // Each entry's name and level, in list order.
    std::vector<std::string> getEnchantNames() const;

    int32_t slot;
    std::array<std::vector<EnchantmentInstance>, kListCount> lists;
};
