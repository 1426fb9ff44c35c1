/*
 * Checks armour pieces for durability, defence, enchanting values, repair material and lookup by
 * slot and tier. SetUp registers five materials with four slots each under consecutive ids, and
 * piece() maps an id back to the registered object, which lets the lookup test compare addresses.
 */
#include "world/item/ArmorItem.h"

#include "support/ScopedItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The twenty pieces registered as the item registry makes them.
class ArmorItemTest : public testing::Test {
protected:
    void SetUp() override {
        const ArmorItem::ArmorMaterial* materials[5] = {
            &ArmorItem::cloth, &ArmorItem::chain, &ArmorItem::iron, &ArmorItem::diamond, &ArmorItem::gold};
        for (int index = 0; index < 5; ++index) {
            for (int slot = 0; slot < 4; ++slot) {
                // Each material takes four ids in a row: diamond boots, index 3 and slot 3, get
                // 256 + 42 + 12 + 3 = 313. piece() depends on the pieces being pushed in this
                // order.
                const int n = 42 + 4 * index + slot;
                pieces.push_back(
                    std::make_unique<ScopedItem<ArmorItem>>(256 + n, *materials[index], index, slot));
            }
        }
    }

    // The id must lie between 298 and 317, because the index is simply id - 298: 307 gives entry
    // 9, the iron chestplate. The two dereferences pass through the unique_ptr and then the
    // ScopedItem.
    ArmorItem& piece(int id) { return **pieces[static_cast<size_t>(id - 298)]; }

    std::vector<std::unique_ptr<ScopedItem<ArmorItem>>> pieces;
    ScopedItem<Item> leather{334};
    ScopedItem<Item> ironIngot{265};
    ScopedItem<Item> diamond{264};
    ScopedItem<Item> goldIngot{266};
};

} // namespace

TEST_F(ArmorItemTest, DurabilityDefenceAndSlots) {
    struct Case {
        int id;
        int maxDamage;
        int defense;
        int enchantSlot;
        int enchantValue;
    };
    // Each expected durability is a slot factor times a material factor, for example 15 * 33 = 495
    // for diamond leggings and 13 * 33 = 429 for diamond boots. The enchant slots are bits that do
    // not follow the slot order: leggings have 8 and boots 4.
    for (const Case& c : {Case{298, 55, 1, 1, 15}, Case{307, 240, 6, 2, 9}, Case{312, 495, 6, 8, 10},
                          Case{313, 429, 3, 4, 10}, Case{317, 91, 1, 4, 25}, Case{303, 240, 5, 2, 12}}) {
        SCOPED_TRACE(c.id);
        const ArmorItem& armour = piece(c.id);
        EXPECT_EQ(armour.getMaxDamage(), c.maxDamage);
        EXPECT_EQ(armour.defense, c.defense);
        EXPECT_EQ(armour.getEnchantSlot(), c.enchantSlot);
        EXPECT_EQ(armour.getEnchantValue(), c.enchantValue);
        EXPECT_EQ(armour.getMaxStackSize(nullptr), 1);
        EXPECT_TRUE(armour.isArmor());
    }
}

TEST_F(ArmorItemTest, PiecesBySlotAndTier) {
    // Tiers count cloth, gold, chain, iron, diamond, while the material index in SetUp puts gold
    // last. Tier 1 therefore finds id 314, which was registered with index 4.
    EXPECT_EQ(ArmorItem::getArmorForSlot(0, 1), &piece(314)) << "the gold helmet";
    EXPECT_EQ(ArmorItem::getArmorForSlot(3, 4), &piece(313)) << "the diamond boots";
    EXPECT_EQ(ArmorItem::getArmorForSlot(1, 0), &piece(299));
    EXPECT_EQ(ArmorItem::getArmorForSlot(2, 2), &piece(304)) << "chain leggings";
    EXPECT_EQ(ArmorItem::getArmorForSlot(1, 3), &piece(307)) << "the iron chestplate";
    // Slot 4 and tier 5 are the first values past the end; such arguments give null instead of a
    // neighbouring piece.
    EXPECT_EQ(ArmorItem::getArmorForSlot(4, 0), nullptr);
    EXPECT_EQ(ArmorItem::getArmorForSlot(0, 5), nullptr);
    EXPECT_EQ(ArmorItem::getArmorForSlot(-1, 0), nullptr);
}

TEST_F(ArmorItemTest, RepairItems) {
    const ItemInstance ingot(*ironIngot, 1, 0);
    EXPECT_TRUE(piece(302).isValidRepairItem(ItemInstance(piece(302)), ingot)) << "chain takes iron";
    EXPECT_TRUE(piece(306).isValidRepairItem(ItemInstance(piece(306)), ingot));
    EXPECT_FALSE(piece(310).isValidRepairItem(ItemInstance(piece(310)), ingot));
    EXPECT_TRUE(piece(310).isValidRepairItem(ItemInstance(piece(310)), ItemInstance(*diamond)));
    EXPECT_FALSE(piece(298).isValidRepairItem(ItemInstance(piece(298)), ItemInstance()))
        << "a stack without an item";
    EXPECT_EQ(piece(316).getRepairItem().getId(), 266);
    EXPECT_EQ(piece(316).getRepairItem().count, 1);
    EXPECT_EQ(piece(300).getRepairItem().getId(), 334);
}
