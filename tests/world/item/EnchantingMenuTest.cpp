/*
 * Checks how the enchanting menu finds bookshelves, prices its three options, gates them by fuel
 * and levels, and carries out an enchantment. Putting an item in the item slot makes the menu
 * compute costs, names and enchantments from the player's enchantmentSeed and the bookshelves
 * around the table. The seed and the shelves must therefore be set up before that call.
 * expectedCosts repeats the draws with its own generator, so the costs can be compared exactly.
 */
#include "world/item/EnchantingMenu.h"

#include "support/CraftingGrid.h"
#include "support/PlayerWorld.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <gtest/gtest.h>

namespace {

constexpr int kIronSword = 267;
constexpr int kStick = 280;
constexpr int kLapis = 351;
constexpr TileID kBookshelf = 47;
constexpr TileID kStone = 1;
const TilePos kTable(8, 64, 8);

class EnchantingMenuTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    void SetUp() override {
        // Thirty levels are enough for the dearest third option, which costs 30 with a full ring.
        world.player->addLevels(30);
        world.player->enchantmentSeed = 1234;
    }

    void place(int x, int y, int z, TileID id) { world.world.region->setTile(x, y, z, id, 0); }

    // Bookshelves on all 32 places of the ring two tiles out.
    void fullRing() {
        // The 5 by 5 square without its inner 3 by 3 leaves 16 places, and two heights make 32.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dz = -2; dz <= 2; ++dz) {
                if (std::abs(dx) == 2 || std::abs(dz) == 2) {
                    place(kTable.x + dx, kTable.y, kTable.z + dz, kBookshelf);
                    place(kTable.x + dx, kTable.y + 1, kTable.z + dz, kBookshelf);
                }
            }
        }
    }

    int bookshelves() {
        return static_cast<int>(EnchantHelper::getBookshelfPositions(*world.world.region, kTable).size());
    }

    // The costs the seed gives for a bookshelf count, drawn as the menu
    // draws them.
    static std::array<int, 3> expectedCosts(uint32_t seed, int bookshelves) {
        Random random(seed);
        // The cap and the order of the draws both matter, as swapping r1 and r2 would give other
        // costs. With b = 15, r1 = 3 and r2 = 5, base is 7 + 1 + 5 + 3 = 16 and the costs are 5,
        // 11 and 30.
        const int b = std::min(bookshelves, 15);
        const int r1 = static_cast<int>(random._genRandInt32() & 7u);
        const int r2 = static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(b + 1));
        const int base = b / 2 + 1 + r2 + r1;
        return {std::max(base / 3, 1), base * 2 / 3 + 1, std::max(base, 2 * b)};
    }

    std::array<int, 3> costs(const EnchantingMenu& menu) {
        return {menu.options[0].cost, menu.options[1].cost, menu.options[2].cost};
    }

    PlayerWorld world;
};

} // namespace

TEST_F(EnchantingMenuTest, BookshelvesNeedAnAirGap) {
    EXPECT_EQ(bookshelves(), 0);
    place(10, 64, 8, kBookshelf);
    place(10, 65, 8, kBookshelf);
    place(6, 64, 6, kBookshelf); // diagonal corner
    place(7, 65, 6, kBookshelf); // beside the corner
    EXPECT_EQ(bookshelves(), 4);
    // One stone at the upper height costs both shelves of the eastern column, 4 down to 2, so the
    // gap has to be open at both heights.
    place(9, 65, 8, kStone); // the gap east is closed at one height
    EXPECT_EQ(bookshelves(), 2);
    // Reopens the gap, without which the full ring could not reach 32.
    place(9, 65, 8, 0);
    fullRing();
    EXPECT_EQ(bookshelves(), 32);
}

TEST_F(EnchantingMenuTest, CostsForFixedSeeds) {
    fullRing();
    for (const uint32_t seed : {0u, 1u, 1234u, 987654321u}) {
        SCOPED_TRACE(seed);
        world.player->enchantmentSeed = static_cast<int32_t>(seed);
        EnchantingMenu menu(*world.player, kTable);
        menu.setSlot(EnchantingMenu::kItem, ItemInstance(kIronSword, 1, 0));
        EXPECT_EQ(costs(menu), expectedCosts(seed, 32));
        // Base is at most 7 + 1 + 15 + 7 = 30 and twice the capped count is also 30, so the third
        // cost is 30 whatever the seed.
        EXPECT_EQ(menu.options[2].cost, 30) << "15 bookshelves or more";
        for (const std::string& name : menu.names) {
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.back(), ' ');
        }
    }

    // Fills the eight tiles around the table at its own height only, which is enough to close
    // every gap.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx != 0 || dz != 0) {
                place(kTable.x + dx, kTable.y, kTable.z + dz, kStone);
            }
        }
    }
    ASSERT_EQ(bookshelves(), 0);
    for (const uint32_t seed : {0u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        world.player->enchantmentSeed = static_cast<int32_t>(seed);
        EnchantingMenu menu(*world.player, kTable);
        menu.setSlot(EnchantingMenu::kItem, ItemInstance(kIronSword, 1, 0));
        const auto expected = expectedCosts(seed, 0);
        EXPECT_EQ(costs(menu), expected);
        // Without shelves r2 is a remainder by 1 and thus 0, so base is 1 + r1. The third cost
        // then lies between 1 and 8.
        EXPECT_GE(expected[2], 1);
        EXPECT_LE(expected[2], 8);
    }
}

TEST_F(EnchantingMenuTest, NoOptionsForWhatCannotBeEnchanted) {
    ItemInstance enchanted(kIronSword, 1, 0);
    ItemEnchantSet set(16);
    set.addEnchant({9, 1});
    enchanted.applyEnchants(set);
    ASSERT_TRUE(enchanted.isEnchanted());
    for (const ItemInstance& stack : {enchanted, ItemInstance(), ItemInstance(kStick, 1, 0)}) {
        EnchantingMenu menu(*world.player, kTable);
        // Fuel goes in first, so a missing option cannot be blamed on missing lapis.
        menu.setSlot(EnchantingMenu::kFuel, ItemInstance(kLapis, 3, 4));
        menu.setSlot(EnchantingMenu::kItem, stack);
        // A cost of -1 marks an option that is not offered.
        EXPECT_EQ(costs(menu), (std::array<int, 3>{-1, -1, -1}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(menu.isOptionAvailable(i));
        }
    }
}

TEST_F(EnchantingMenuTest, FuelAndLevelsGateTheOptions) {
    fullRing();
    EnchantingMenu menu(*world.player, kTable);
    menu.setSlot(EnchantingMenu::kItem, ItemInstance(kIronSword, 1, 0));
    const auto first = menu.options;
    const auto firstNames = menu.names;
    // Putting in the same item again computes the options anew, and they must match because
    // neither the seed nor the shelves changed.
    menu.setSlot(EnchantingMenu::kItem, ItemInstance(kIronSword, 1, 0));
    EXPECT_EQ(costs(menu)[0], first[0].cost);
    EXPECT_EQ(costs(menu)[2], first[2].cost);
    EXPECT_EQ(menu.names, firstNames) << "the seed changes only by enchanting";

    // The row is the number of lapis and the column the option. Option i needs i + 1 pieces, so a
    // fourth piece unlocks nothing more.
    const std::array<std::array<bool, 3>, 5> byFuel = {{
        {false, false, false},
        {true, false, false},
        {true, true, false},
        {true, true, true},
        {true, true, true},
    }};
    for (int fuel = 0; fuel < 5; ++fuel) {
        SCOPED_TRACE(fuel);
        menu.setSlot(EnchantingMenu::kFuel, fuel == 0 ? ItemInstance() : ItemInstance(kLapis, fuel, 4));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(menu.isOptionAvailable(i), byFuel[static_cast<size_t>(fuel)][static_cast<size_t>(i)])
                << i;
        }
    }
    // Indexes outside 0 to 2 are answered with false.
    EXPECT_FALSE(menu.isOptionAvailable(3));
    EXPECT_FALSE(menu.isOptionAvailable(-1));

    // The loop leaves 4 lapis in the slot, so from here only the level can close an option. The
    // player gets 30 - 1 = 29 levels, too few for the third option but enough for the first, which
    // costs at most 30 / 3 = 10.
    world.player->addLevels(-world.player->getLevel());
    world.player->addLevels(menu.options[2].cost - 1);
    EXPECT_FALSE(menu.isOptionAvailable(2)) << "one level short";
    EXPECT_TRUE(menu.isOptionAvailable(0));
}

TEST_F(EnchantingMenuTest, EnchantingSpendsFuelLevelsAndTheSeed) {
    fullRing();
    for (const int fuel : {3, 5}) {
        SCOPED_TRACE(fuel);
        // Tops the levels up in each round, as the previous round spent some.
        world.player->addLevels(30);
        EnchantingMenu menu(*world.player, kTable);
        menu.setSlot(EnchantingMenu::kFuel, ItemInstance(kLapis, fuel, 4));
        menu.setSlot(EnchantingMenu::kItem, ItemInstance(kIronSword, 1, 0));
        ASSERT_TRUE(menu.isOptionAvailable(2));
        const int levels = world.player->getLevel();
        const int cost = menu.options[2].cost;
        const int32_t seed = world.player->enchantmentSeed;
        // Read before enchanting, because a successful enchantment clears the options. The list
        // may be empty for some seeds, so the later checks depend on it.
        const bool offersEnchantments = !menu.options[2].enchantments.isEmpty();

        menu.enchant(2);
        EXPECT_EQ(world.player->getLevel(), levels - cost);
        // The third option takes three lapis: 3 leave an empty slot and 5 leave 2.
        if (fuel == 3) {
            EXPECT_TRUE(menu.slots[EnchantingMenu::kFuel].isNull());
        } else {
            EXPECT_EQ(menu.slots[EnchantingMenu::kFuel].count, 2);
        }
        // A new, non-negative seed means the next item is priced from fresh draws.
        EXPECT_NE(world.player->enchantmentSeed, seed);
        EXPECT_GE(world.player->enchantmentSeed, 0);
        EXPECT_EQ(menu.slots[EnchantingMenu::kItem].isEnchanted(), offersEnchantments);
        if (offersEnchantments) {
            EXPECT_EQ(costs(menu), (std::array<int, 3>{-1, -1, -1})) << "an enchanted item gets no options";
        }
    }
}
