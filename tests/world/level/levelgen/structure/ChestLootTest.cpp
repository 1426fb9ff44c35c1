/*
 * Checks how chests are filled from a weighted loot table by replaying the same draws by hand. A
 * second generator with the same seed follows the expected order (entry, count, then a slot for
 * each stack), and at the end both generators must stand at the same point. This pins the order
 * and the number of draws as well as the items, since one draw more or less would shift everything
 * generated afterwards.
 */
#include "world/level/levelgen/structure/ChestLoot.h"

#include "support/ChunkNeighborhood.h"
#include "support/DrawCount.h"
#include "util/Random.h"
#include "world/item/container/FillingContainer.h"
#include "world/level/levelgen/feature/MonsterRoomFeature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ChestLootTest, EachRollDrawsAnEntryACountAndASlotPerStack) {
    ChunkNeighborhood::registerAll();
    const std::vector<ChestLoot> table = MonsterRoomFeature::loot();
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        FillingContainer chest(nullptr, 27, 0);
        Random random(seed);
        ChestLoot::fillChest(random, table, chest, 8);

        FillingContainer expected(nullptr, 27, 0);
        Random mirror(seed);
        for (int roll = 0; roll < 8; ++roll) {
            // Signed 64-bit, so that subtracting a weight below can go under zero and end the
            // walk.
            int64_t r = mirror._genRandInt32() % 55u; // the weights: 10 x 5 + 5
            size_t entry = 0;
            // Takes off weights until the rest turns negative. Were the first weights 10 each, r =
            // 25 would go to 15, 5 and then -5, which picks the third entry.
            while ((r -= table[entry].weight) >= 0) {
                ++entry;
            }
            int32_t count = table[entry].minCount;
            // A fixed count costs no draw. The + 1 makes maxCount itself reachable.
            if (table[entry].maxCount > count) {
                count += static_cast<int32_t>(
                    mirror.nextInt(static_cast<uint32_t>(table[entry].maxCount - count + 1)));
            }
            ItemInstance stack(table[entry].item);
            stack.count = static_cast<uint8_t>(count);
            // A slot may come up twice, and then the later stack replaces the earlier one in both
            // containers.
            expected.setItem(static_cast<int32_t>(mirror.nextInt(27)), &stack);
        }
        EXPECT_EQ(drawsBetween(mirror, random), 0);
        for (int32_t slot = 0; slot < 27; ++slot) {
            const ItemInstance* got = chest.getItem(slot);
            const ItemInstance* want = expected.getItem(slot);
            ASSERT_EQ(got == nullptr, want == nullptr) << slot;
            if (got != nullptr) {
                EXPECT_EQ(got->count, want->count) << slot;
                EXPECT_EQ(got->getId(), want->getId()) << slot;
            }
        }
    }
}

TEST(ChestLootTest, CountsAboveTheStackSizeSplitIntoStacksEachWithItsSlot) {
    ChunkNeighborhood::registerAll();
    const ItemInstance stone(1, 1, 0);
    ASSERT_EQ(stone.getMaxStackSize(), 64);
    // 100 is more than one stack holds, so it must split into 64 and 36, each with a slot draw of
    // its own.
    const std::vector<ChestLoot> table{{stone, 1, 100, 100}};
    FillingContainer chest(nullptr, 27, 0);
    Random random(5u);
    Random mirror(5u);
    ChestLoot::fillChest(random, table, chest, 1);
    mirror._genRandInt32(); // the entry; no count draw for a fixed count
    const int32_t first = static_cast<int32_t>(mirror.nextInt(27));
    const int32_t second = static_cast<int32_t>(mirror.nextInt(27));
    EXPECT_EQ(drawsBetween(mirror, random), 0);
    // The second slot is checked first, as it holds 36 in either case; if both draws gave the same
    // slot, the 64 were overwritten.
    ASSERT_NE(chest.getItem(second), nullptr);
    EXPECT_EQ(chest.getItem(second)->count, 36);
    if (first != second) {
        ASSERT_NE(chest.getItem(first), nullptr);
        EXPECT_EQ(chest.getItem(first)->count, 64);
    }
    // A container without slots: the fill has nowhere to put the stack and must still return.
    FillingContainer none(nullptr, 0, 0);
    Random quiet(5u);
    ChestLoot::fillChest(quiet, table, none, 1);
    EXPECT_EQ(none.getContainerSize(), 0);
}

} // namespace
