/*
 * Checks how a set merges, refuses, loads, saves and prices its enchants. addEnchant applies the
 * rules on item kind, exclusion group and highest level, while load takes saved entries as they
 * are apart from ids it does not know. Entries are kept in separate lists, and that grouping
 * decides the order in which they are read back and saved.
 */
#include "world/item/enchanting/ItemEnchantSet.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/Item.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSword = 16;
// Covers the four armour bits, 1 + 2 + 4 + 8.
constexpr int kArmour = 15;

// Builds the list form that load reads, without any of addEnchant's checks.
std::unique_ptr<ListTag> saved(std::initializer_list<std::pair<int, int>> entries) {
    auto list = std::make_unique<ListTag>();
    for (const auto& [id, level] : entries) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putShort("id", static_cast<int16_t>(id));
        entry->putShort("lvl", static_cast<int16_t>(level));
        list->add(std::move(entry));
    }
    return list;
}

} // namespace

TEST(ItemEnchantSetTest, RepeatedIdsMergeUpToTheMaximum) {
    ItemEnchantSet set(kSword);
    ASSERT_TRUE(set.addEnchant({9, 2}));
    EXPECT_TRUE(set.addEnchant({9, 2}));
    EXPECT_EQ(set.lists[1][0].level, 3) << "equal levels give one more";
    // A lower level is accepted with true yet changes nothing; false comes only once the stored
    // level is at the maximum, as below.
    EXPECT_TRUE(set.addEnchant({9, 1}));
    EXPECT_EQ(set.lists[1][0].level, 3) << "the higher stays";
    EXPECT_TRUE(set.addEnchant({9, 5}));
    EXPECT_EQ(set.lists[1][0].level, 5);
    EXPECT_FALSE(set.addEnchant({9, 1})) << "at the maximum";
    EXPECT_EQ(set.lists[1].size(), 1u);
}

TEST(ItemEnchantSetTest, ExclusionGroupsAndItemKinds) {
    ItemEnchantSet sword(kSword);
    ASSERT_TRUE(sword.addEnchant({9, 1}));
    EXPECT_FALSE(sword.addEnchant({10, 1})) << "group 1";
    EXPECT_TRUE(sword.addEnchant({13, 1}));
    EXPECT_FALSE(sword.addEnchant({0, 1})) << "armour only";
    EXPECT_FALSE(sword.addEnchant({26, 1})) << "no definition";
    EXPECT_FALSE(sword.addEnchant({24, 1}));

    ItemEnchantSet armour(kArmour);
    ASSERT_TRUE(armour.addEnchant({0, 1}));
    EXPECT_TRUE(armour.addEnchant({2, 1})) << "group 0 beside group 3";
    EXPECT_FALSE(armour.addEnchant({1, 1})) << "group 3";

    ItemEnchantSet nothing(0);
    EXPECT_FALSE(nothing.addEnchant({9, 1}));
    ItemEnchantSet book(Item::kEnchantSlotAll);
    for (int id = 0; id < 24; ++id) {
        // A new set for each id, so no exclusion group can get in the way.
        ItemEnchantSet single(Item::kEnchantSlotAll);
        EXPECT_TRUE(single.addEnchant({id, 1})) << id;
    }

    ItemEnchantSet tool(1024);
    ASSERT_TRUE(tool.addEnchant({17, 1}));
    ItemEnchantSet loaded(1024);
    // 26 has no definition and addEnchant refuses it, so loading is the way to get it into a set.
    loaded.load(*saved({{26, 1}}));
    EXPECT_FALSE(loaded.addEnchant({17, 1})) << "a loaded silk touch blocks fortune";
}

TEST(ItemEnchantSetTest, LoadFiltersIdsAndSaveKeepsListOrder) {
    ItemEnchantSet set(kSword);
    // Ids 30, 24 and -1 are dropped. Enchant 0 stays although it does not fit a sword, because
    // load does not check the item kind.
    set.load(*saved({{30, 1}, {24, 1}, {-1, 1}, {26, 1}, {12, 9}, {0, 2}, {9, 7}}));
    const std::vector<EnchantmentInstance> all = set.getAllEnchants();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (EnchantmentInstance{0, 2}));
    // Within a list the loaded order holds, so 26 precedes 9. 12 was loaded before 9 but sits in a
    // later list.
    EXPECT_EQ(all[1], (EnchantmentInstance{26, 1}));
    EXPECT_EQ(all[2], (EnchantmentInstance{9, 7})) << "levels above the maximum are kept";
    EXPECT_EQ(all[3], (EnchantmentInstance{12, 9}));
    EXPECT_EQ(set.getEnchants(2).size(), 1u);
    EXPECT_TRUE(set.getEnchants(3).empty());

    const std::unique_ptr<ListTag> out = set.save();
    ASSERT_EQ(out->size(), 4);
    const auto& first = static_cast<const CompoundTag&>(*out->get(0));
    EXPECT_EQ(first.getShort("id"), 0);
    EXPECT_EQ(first.getShort("lvl"), 2);
    EXPECT_EQ(static_cast<const CompoundTag&>(*out->get(3)).getShort("id"), 12);

    ItemEnchantSet empty(kSword);
    empty.load(*saved({{30, 1}, {24, 1}}));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ItemEnchantSetTest, TotalValue) {
    ItemEnchantSet set(kArmour | 2);
    set.load(*saved({{0, 4}, {5, 3}, {26, 1}}));
    // Enchant 26 adds nothing here, for 28 in all. From a book the 8 per level of enchant 5 halves
    // to 4, and 26 counts 1, for 17.
    EXPECT_EQ(set.getTotalValue(false), 4 * 1 + 3 * 8);
    EXPECT_EQ(set.getTotalValue(true), 4 * 1 + 3 * 4 + 1) << "from a book every entry costs at least 1";
}
