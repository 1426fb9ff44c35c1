/*
 * Checks how an eight-slot container merges, limits and removes stacks, and which of its
 * operations reach a listener. Each test starts with an empty pack and a listener that counts the
 * calls it gets. The expected counts build on one another, so the order of the steps within a test
 * matters.
 */
#include "world/item/container/SimpleContainer.h"

#include "support/TileTestEnvironment.h"
#include "world/item/container/ContainerChangeListener.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDirt = 3;
constexpr int kWool = 35;

class CountingListener : public ContainerChangeListener {
public:
    void containerChanged(SimpleContainer&) override { ++changes; }
    int changes = 0;
};

class SimpleContainerTest : public testing::Test {
protected:
    void SetUp() override {
        TileTestEnvironment::registerTiles();
        pack.addListener(&listener);
    }
    SimpleContainer pack{"Items"};
    CountingListener listener;
};

} // namespace

TEST_F(SimpleContainerTest, AddItemFillsTheFirstEmptySlotOrMergesByItemAlone) {
    ItemInstance wool(kWool, 10, 3);
    pack.setItem(1, &wool);
    ItemInstance more(kWool, 5, 7);
    EXPECT_EQ(pack.addItem(more), nullptr);
    EXPECT_EQ(pack.getItem(0)->count, 5) << "slot 0 was empty: it takes the stack";

    ItemInstance other(kWool, 60, 9);
    // Slot 0 takes 59 of the 60 to reach 64, and the last one goes on to slot 1: 10 + 1 = 11.
    EXPECT_EQ(pack.addItem(other), nullptr);
    EXPECT_EQ(pack.getItem(0)->count, 64) << "merged whatever the aux";
    EXPECT_EQ(pack.getItem(1)->count, 11);

    // Slots 2 to 7 are filled with another item so that wool has no empty slot left to go to.
    for (int slot = 2; slot < 8; ++slot) {
        ItemInstance full(kDirt, 64, 0);
        pack.setItem(slot, &full);
    }
    ItemInstance rest(kWool, 60, 0);
    std::unique_ptr<ItemInstance> left = pack.addItem(rest);
    ASSERT_NE(left, nullptr);
    // Slot 1 has room for 64 - 11 = 53, so 60 - 53 = 7 come back.
    EXPECT_EQ(left->count, 7);
    EXPECT_EQ(pack.getItem(1)->count, 64);
}

TEST_F(SimpleContainerTest, SetRemoveAndClearTellTheListenersAsStated) {
    ItemInstance big(kDirt, 100, 0);
    pack.setItem(0, &big);
    EXPECT_EQ(pack.getItem(0)->count, 64);
    EXPECT_EQ(listener.changes, 1);
    pack.removeItem(0, 4);
    EXPECT_EQ(pack.getItem(0)->count, 60);
    pack.removeItem(0, 60);
    EXPECT_EQ(pack.getItem(0), nullptr);
    pack.removeItem(0, 1);
    // One call came from setItem and one from each of the two removals that took something.
    EXPECT_EQ(listener.changes, 3) << "an empty slot changes nothing";
    pack.setItem(3, &big);
    pack.clearSlot(3);
    EXPECT_EQ(pack.getItem(3), nullptr);
    EXPECT_EQ(listener.changes, 4) << "clearSlot is silent";
    EXPECT_EQ(pack.getItem(8), nullptr);
    EXPECT_EQ(pack.getItem(-1), nullptr);
}
