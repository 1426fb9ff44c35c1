/*
 * Exercises the shared catch tables in three steps: their sizes and weights, the weighted pick
 * that turns one random draw into an entry, and the entry's making of an item stack. Each test
 * registers the items first. The tables are built once and shared, so making an item must leave
 * the entry's own stack as it was.
 */
#include "world/entity/projectile/FishReward.h"

#include "support/ItemTestEnvironment.h"
#include "util/Random.h"
#include "world/entity/projectile/WeighedRandom.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

class FishRewardTest : public testing::Test {
protected:
    void SetUp() override { ItemTestEnvironment::registerItems(); }

    static int32_t total(const std::vector<FishReward>& list) {
        return std::accumulate(list.begin(), list.end(), 0,
                               [](int32_t sum, const FishReward& entry) { return sum + entry.weight; });
    }
    // A generator whose first draw is `r` modulo `n`.
    static Random drawingModulo(uint32_t r, uint32_t n) {
        // Tries seeds upward from 1 and returns a new generator, so the matching draw is still to
        // come. The search ends only if `r` is below `n`.
        uint32_t seed = 1;
        while (Random(seed)._genRandInt32() % n != r) {
            ++seed;
        }
        return Random(seed);
    }
};

} // namespace

TEST_F(FishRewardTest, TheThreeListsAndTheirWeights) {
    const FishReward::Tables& tables = FishReward::getTables();
    EXPECT_EQ(&tables, &FishReward::getTables()) << "built once";
    ASSERT_EQ(tables.junk.size(), 10u);
    ASSERT_EQ(tables.treasure.size(), 5u);
    ASSERT_EQ(tables.fish.size(), 4u);
    EXPECT_EQ(total(tables.junk), 95);
    EXPECT_EQ(total(tables.treasure), 5);
    EXPECT_EQ(total(tables.fish), 100);
    EXPECT_EQ(tables.junk[0].item.getId(), 300);
    EXPECT_EQ(tables.junk[1].item.getId(), 300);
    EXPECT_EQ(tables.junk[4].weight, 5) << "string";
    EXPECT_EQ(tables.treasure[0].item.getId(), 111) << "the water lily tile";
    for (const FishReward& entry : tables.junk) {
        EXPECT_EQ(entry.item.count, 1) << entry.item.getId() << ": every catch is one item, the ink sac too";
    }
}

TEST_F(FishRewardTest, APickWalksTheWeightsInOrder) {
    const std::vector<FishReward>& fish = FishReward::getTables().fish;
    struct Case {
        uint32_t r;
        int16_t kind;
    };
    // The cases sit on both sides of each boundary of the running sum, 60, 85 and 87 out of 100,
    // so the weights are 60, 25, 2 and 13. A draw of 59 is still kind 0, and 60 is the first of
    // kind 1.
    for (const Case& c : {Case{0, 0}, Case{59, 0}, Case{60, 1}, Case{84, 1}, Case{85, 2}, Case{86, 2},
                          Case{87, 3}, Case{99, 3}}) {
        SCOPED_TRACE(c.r);
        Random random = drawingModulo(c.r, 100);
        const FishReward* picked = WeighedRandom::getRandomItem(random, fish);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->item.aux, c.kind);
    }

    Random random(5);
    // Kept to show that an all-zero list returns before it touches the generator.
    const Random before = random;
    const std::vector<FishReward> none{FishReward(ItemInstance(280, 1, 0), 0),
                                       FishReward(ItemInstance(281, 1, 0), 0)};
    EXPECT_EQ(WeighedRandom::getRandomItem(random, none), nullptr);
    EXPECT_TRUE(random.samePosition(before)) << "no draw for a total of 0";
    EXPECT_EQ(WeighedRandom::getRandomItem(random, std::vector<FishReward>()), nullptr);
}

TEST_F(FishRewardTest, TreasureToolsAreWornTo96AndEnchantedAndTheBookBecomesEnchanted) {
    const std::vector<FishReward>& treasure = FishReward::getTables().treasure;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        // Both tools, the book and the lily draw from one generator in turn, so twenty seeds vary
        // the enchantments while wear stays at 96.
        for (const int index : {2, 3}) {
            const ItemInstance tool = treasure[static_cast<size_t>(index)].getItem(random);
            EXPECT_EQ(tool.aux, 96);
            EXPECT_TRUE(tool.hasUserData()) << "enchanted";
        }
        const ItemInstance book = treasure[4].getItem(random);
        EXPECT_EQ(book.getId(), 403);
        const ItemInstance lily = treasure[0].getItem(random);
        EXPECT_EQ(lily.aux, 0);
        EXPECT_FALSE(lily.hasUserData());
    }
    EXPECT_EQ(treasure[2].item.aux, 0) << "the entry's own stack is untouched";
}
