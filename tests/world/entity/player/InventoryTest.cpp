/*
 * Checks a player inventory in which indices 0 to 8 are hot-bar entries that hold no stack
 * themselves but point, through links, at one of the real slots 9 to 53. An added item lands in a
 * real slot, a hot-bar entry is linked to it, and a read through either index then reaches the
 * same stack. The tests follow that path through merging, removal, saving, loading and dropping,
 * with players built on demand on the fixture's level.
 */
#include "world/entity/player/Inventory.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ScopedItem.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/TileTestEnvironment.h"
#include "world/item/Item.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCobblestone = 4;
constexpr int kDirt = 3;
constexpr int kStoneSlab = 44;

// The players are declared after the level and the items, so they are destroyed first, while what
// they were built on still exists.
class InventoryTest : public testing::Test {
protected:
    void SetUp() override {
        TileTestEnvironment::registerTiles();
        // The limits give three stacking cases: 1 cannot merge, 16 splits early, and 255 lies
        // above the 254 the container allows.
        sword->setMaxStackSize(1).setMaxDamage(250);
        pearl->setMaxStackSize(16);
        bigStack->setMaxStackSize(255);
    }

    // Each call builds a new player and destroys the one before, so a reference kept from an
    // earlier call in the same test would dangle.
    TestPlayer& survival() { return *(survivalPlayer = TestPlayer::make(level, "s", 1)); }
    TestPlayer& creative() { return *(creativePlayer = TestPlayer::make(level, "c", 2, false, 1)); }

    // Fills every real slot from 9 on with single dirt.
    static void fill(Inventory& inventory, int32_t last = 53) {
        // The range includes last. With the default of 53 no real slot stays free, yet each single
        // dirt still leaves room for more dirt to merge.
        for (int32_t slot = 9; slot <= last; ++slot) {
            ItemInstance dirt(kDirt, 1, 0);
            inventory.setItem(slot, &dirt);
        }
    }

    TestLevel level;
    ScopedItem<Item> sword{267};
    ScopedItem<Item> pearl{368};
    ScopedItem<Item> bigStack{400};
    std::unique_ptr<TestPlayer> survivalPlayer;
    std::unique_ptr<TestPlayer> creativePlayer;
};

std::vector<int32_t> noLinks() {
    return std::vector<int32_t>(9, -1);
}

} // namespace

TEST_F(InventoryTest, ANewInventoryIsEmptyInSurvivalAndHoldsTheDefaultsInCreative) {
    Inventory& empty = survival().inventory;
    EXPECT_EQ(empty.getContainerSize(), 54);
    EXPECT_EQ(empty.links, noLinks());
    EXPECT_EQ(empty.getEmptySlotsCount(), 45);

    Inventory& defaults = creative().inventory;
    const int expected[9][2] = {{1, 0}, {4, 0}, {3, 0}, {5, 0}, {5, 1}, {50, 0}, {108, 0}, {139, 0}, {6, 0}};
    for (int i = 0; i < 9; ++i) {
        const ItemInstance* shown = defaults.getItem(i);
        ASSERT_NE(shown, nullptr) << i;
        // Comparing pointers shows that both indices lead to one ItemInstance; an equal copy would
        // fail here.
        EXPECT_EQ(shown, defaults.getItem(45 + i)) << "hot-bar entry " << i << " shows slot " << 45 + i;
        EXPECT_EQ(shown->getId(), expected[i][0]);
        EXPECT_EQ(shown->aux, expected[i][1]);
        EXPECT_EQ(shown->count, 5);
    }
    ItemInstance more(kDirt, 10, 0);
    EXPECT_TRUE(defaults.add(more)) << "creative accepts everything";
    EXPECT_EQ(defaults.getEmptySlotsCount(), 36) << "and stores nothing";
}

TEST_F(InventoryTest, AddingFillsSlotNineOnwardsAndLinksTheHotBar) {
    Inventory& inventory = survival().inventory;
    ItemInstance cobble(kCobblestone, 64, 0);
    EXPECT_TRUE(inventory.add(cobble));
    // What was stored is taken off the caller's own stack, so 0 means nothing is left over.
    EXPECT_EQ(cobble.count, 0);
    ASSERT_NE(inventory.getItem(9), nullptr);
    EXPECT_EQ(inventory.getItem(9)->count, 64);
    EXPECT_EQ(inventory.links[0], 9);
    EXPECT_EQ(inventory.getItem(0), inventory.getItem(9));

    // A merge through the hot-bar entry grows the linked real slot.
    ItemInstance sixtyFour(kDirt, 64, 0);
    ItemInstance more(kCobblestone, 10, 0);
    EXPECT_TRUE(inventory.add(sixtyFour));
    // Slot 9 is already at 64 and dirt has taken slot 10, so these ten open slot 11 and the third
    // hot-bar entry.
    EXPECT_TRUE(inventory.add(more));
    EXPECT_EQ(inventory.getItem(10)->getId(), kDirt);
    EXPECT_EQ(inventory.getItem(11)->count, 10) << "cobblestone was full at 64: the rest starts a new slot";
    EXPECT_EQ(inventory.links[2], 11);

    // A linked stack is seen twice: through its entry and its slot.
    EXPECT_EQ(inventory.getItemCount(kCobblestone), 2 * (64 + 10));
    EXPECT_EQ(inventory.getSlotCopies().size(), 54u);

    // Single items and damaged ones take a free slot of their own.
    ItemInstance damaged(*sword, 1, 30);
    EXPECT_TRUE(inventory.add(damaged));
    EXPECT_EQ(damaged.count, 0);
    EXPECT_EQ(inventory.getItem(12)->aux, 30);
    EXPECT_EQ(inventory.links[3], 12);
}

TEST_F(InventoryTest, AStackThatPartlyFitsKeepsTheRest) {
    Inventory& inventory = survival().inventory;
    fill(inventory, 52);
    ItemInstance start(*pearl, 10, 0);
    inventory.setItem(53, &start);

    ItemInstance pearls(*pearl, 10, 0);
    // Six pearls fit below the limit of 16 and four stay with the caller. False therefore means
    // that something was left over, not that the inventory is unchanged.
    EXPECT_FALSE(inventory.add(pearls));
    EXPECT_EQ(pearls.count, 4) << "16 - 10 merged";
    EXPECT_EQ(inventory.getItem(53)->count, 16);
    EXPECT_FALSE(inventory.canAdd(&pearls));

    // Without a merge, slots 45 to 53 are not filled.
    Inventory& reserve = InventoryTest::survivalPlayer->inventory;
    reserve.clearInventory(-1);
    fill(reserve, 44);
    ItemInstance cobble(kCobblestone, 1, 0);
    EXPECT_FALSE(reserve.add(cobble));
    EXPECT_FALSE(reserve.canAdd(&cobble));
    EXPECT_EQ(cobble.count, 1);
    ItemInstance dirt(kDirt, 1, 0);
    EXPECT_TRUE(reserve.add(dirt)) << "a merge is still taken";
}

TEST_F(InventoryTest, StacksStopAtTheContainerLimitOrTheItemsOwn) {
    Inventory& inventory = survival().inventory;
    ItemInstance big(*bigStack, 200, 0);
    EXPECT_TRUE(inventory.add(big));
    // 54 of these bring slot 9 from 200 to 254, and the other 46 go to slot 10.
    ItemInstance more(*bigStack, 100, 0);
    EXPECT_TRUE(inventory.add(more));
    EXPECT_EQ(inventory.getItem(9)->count, 254) << "the container's limit is 254, not 255";
    EXPECT_EQ(inventory.getItem(10)->count, 46);

    // Slots 9 and 10 are taken by the big stacks, so 40 pearls split into 16, 16 and 8 from slot
    // 11 on.
    ItemInstance pearls(*pearl, 40, 0);
    EXPECT_TRUE(inventory.add(pearls));
    EXPECT_EQ(inventory.getItem(11)->count, 16);
    EXPECT_EQ(inventory.getItem(12)->count, 16);
    EXPECT_EQ(inventory.getItem(13)->count, 8);
}

TEST_F(InventoryTest, RemovingAndClearing) {
    Inventory& inventory = survival().inventory;
    ItemInstance cobble(kCobblestone, 3, 0);
    ItemInstance dirt(kDirt, 5, 0);
    ASSERT_TRUE(inventory.add(cobble));
    ASSERT_TRUE(inventory.add(dirt));

    EXPECT_TRUE(inventory.removeResource(kCobblestone));
    EXPECT_EQ(inventory.getItem(9)->count, 2);
    EXPECT_FALSE(inventory.removeResource(999));

    ItemInstance want(kDirt, 7, 0);
    // The result is the number that could not be taken: 7 wanted less 5 held is 2.
    EXPECT_EQ(inventory.removeMatching(want, false), 2) << "only five were there";
    EXPECT_EQ(inventory.getItem(10), nullptr);
    EXPECT_EQ(inventory.links[1], -1) << "an emptied slot loses its hot-bar entry";

    // removeItem through the hot-bar empties the linked slot; no compaction.
    inventory.removeItem(0, 10);
    EXPECT_EQ(inventory.getItem(9), nullptr);
    EXPECT_EQ(inventory.links, noLinks());

    // Out of range reads are empty and writes do nothing.
    EXPECT_EQ(inventory.getItem(-1), nullptr);
    EXPECT_EQ(inventory.getItem(54), nullptr);
    inventory.setItem(54, &cobble);
    inventory.removeItem(99, 1);
}

TEST_F(InventoryTest, SavedFormRoundTripsWithLinkMarkers) {
    Inventory& inventory = survival().inventory;
    ItemInstance cobble(kCobblestone, 12, 0);
    ItemInstance dirt(kDirt, 7, 0);
    ASSERT_TRUE(inventory.add(cobble));
    ASSERT_TRUE(inventory.add(dirt));
    const std::unique_ptr<ListTag> saved = inventory.save();
    // Nine markers come first, one for each hot-bar entry whether linked or not, then the two
    // occupied slots. Empty real slots are not written. A marker carries the index of its linked
    // slot in Damage.
    ASSERT_EQ(saved->size(), 9 + 2);
    const auto& marker = *static_cast<const CompoundTag*>(saved->get(1));
    EXPECT_EQ(marker.getShort("id"), 255);
    // The byte is signed, so 255 reads back as -1 until it is cast.
    EXPECT_EQ(static_cast<uint8_t>(marker.getByte("Count")), 255);
    EXPECT_EQ(marker.getShort("Damage"), 10);
    EXPECT_EQ(marker.getByte("Slot"), 1);
    EXPECT_EQ(static_cast<const CompoundTag*>(saved->get(10))->getByte("Slot"), 10);

    TestPlayer other(level, "l", 3);
    other.inventory.load(*saved);
    EXPECT_EQ(other.inventory.links[0], 9);
    EXPECT_EQ(other.inventory.links[1], 10);
    EXPECT_EQ(other.inventory.getItem(2), nullptr);
    EXPECT_EQ(other.inventory.getItem(1)->count, 7);
}

TEST_F(InventoryTest, LoadingPlacesDropsOrIgnoresEachEntry) {
    // The casts narrow the values to the width of their tags: a count of 255 is stored as -1, the
    // form that link markers use.
    auto entry = [](int slot, int id, int count, int damage) {
        auto tag = std::make_unique<CompoundTag>();
        tag->putShort("id", static_cast<int16_t>(id));
        tag->putByte("Count", static_cast<int8_t>(count));
        tag->putShort("Damage", static_cast<int16_t>(damage));
        tag->putByte("Slot", static_cast<int8_t>(slot));
        return tag;
    };
    ListTag list;
    list.add(entry(0, 255, 255, 0));  // its own slot: linked to slot 9
    list.add(entry(1, 255, 255, 30)); // to slot 30
    list.add(entry(2, 255, 255, 70)); // out of range: no link
    list.add(entry(9, kDirt, 3, 0));
    list.add(entry(20, kStoneSlab, 2, 9));
    list.add(entry(21, kDirt, 0, 0));      // no items
    list.add(entry(60, kDirt, 4, 0));      // beyond the inventory: dropped
    list.add(entry(100, kDirt, 4, 0));     // 96 and above: ignored
    list.add(std::make_unique<ListTag>()); // not a compound

    TestPlayer& player = survival();
    player.inventory.load(list);
    EXPECT_EQ(player.inventory.links[0], 9);
    EXPECT_EQ(player.inventory.links[1], 30);
    EXPECT_EQ(player.inventory.links[2], 2) << "left as cleared: its own index, which is no link";
    EXPECT_EQ(player.inventory.getItem(0)->count, 3);
    // 9 is binary 1001; without the bit worth 8 it leaves 1.
    EXPECT_EQ(player.inventory.getItem(20)->aux, 1) << "a single slab keeps its kind bits only";
    EXPECT_EQ(player.inventory.getItem(21), nullptr);
    // Only the dirt in 9 and the slab in 20 were kept, and 45 less 2 is 43. The link to slot 30
    // fills nothing.
    EXPECT_EQ(player.inventory.getEmptySlotsCount(), 43);

    // A creative player's empty list keeps the default inventory.
    TestPlayer& builder = creative();
    builder.inventory.load(ListTag());
    EXPECT_EQ(builder.inventory.getItem(45)->getId(), 1);
}

TEST_F(InventoryTest, DropAllEmptiesEveryRealSlot) {
    Inventory& inventory = survival().inventory;
    ItemInstance cobble(kCobblestone, 12, 0);
    ASSERT_TRUE(inventory.add(cobble));
    inventory.dropAll(true);
    EXPECT_EQ(inventory.getEmptySlotsCount(), 45);
    // Unlike a removal that empties a slot, dropAll does not reset the link, so a link alone does
    // not prove that its slot holds a stack.
    EXPECT_EQ(inventory.links[0], 9) << "links are left as they are";
}
