/*
 * Checks shovels, pickaxes, axes, swords, hoes and shears: their damage, durability, digging
 * speed, harvest level, wear, repair material and use on the ground. A tool's Tier supplies most
 * of the numbers, and each kind adds its own base or rule. Wear is read from the aux of the stack
 * that was used, so tests that act several times on one stack depend on the order of the steps.
 * The fixture's world acts as the host; the last test makes a client world of its own.
 */
#include "world/item/DiggerItem.h"
#include "world/item/HoeItem.h"
#include "world/item/ShearsItem.h"
#include "world/item/WeaponItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

// The pointer is followed unchecked, so the id must belong to a registered tile.
const Tile& tile(int id) {
    return *Tile::tiles[static_cast<size_t>(id)];
}

class ToolItemsTest : public testing::Test {
protected:
    ItemActionWorld world;
    // The materials offered in the repair test. Wood has none here because it is repaired with a
    // tile.
    ScopedItem<Item> diamond{264};
    ScopedItem<Item> ironIngot{265};
    ScopedItem<Item> goldIngot{266};
};

} // namespace

TEST_F(ToolItemsTest, DamageAndDurabilityByTier) {
    // The three arrays share one index, so their order must stay wood, stone, iron, diamond, gold.
    // Gold has wood's damage but the shortest life, 32 uses.
    const std::array<const Tier*, 5> tiers = {&Tier::WOOD, &Tier::STONE, &Tier::IRON, &Tier::DIAMOND,
                                              &Tier::GOLD};
    const std::array<int, 5> uses = {59, 131, 250, 1561, 32};
    const std::array<int, 5> shovelDamage = {1, 2, 3, 4, 1};
    for (size_t i = 0; i < tiers.size(); ++i) {
        SCOPED_TRACE(i);
        // The same five ids serve each tier, which works because the items go out of scope at the
        // end of each pass.
        ScopedItem<ShovelItem> shovel(356, *tiers[i]);
        ScopedItem<PickaxeItem> pickaxe(357, *tiers[i]);
        ScopedItem<HatchetItem> axe(358, *tiers[i]);
        ScopedItem<WeaponItem> sword(359, *tiers[i]);
        ScopedItem<HoeItem> hoe(360, *tiers[i]);
        // Damage is a base for the kind plus the tier's bonus. The shovel's base is 1 and the
        // pickaxe, axe and sword stand 1, 2 and 3 above it: iron adds 2, so its shovel does 3 and
        // its sword 6. The hoe does 1 whatever its tier.
        EXPECT_EQ(shovel->getAttackDamage(), shovelDamage[i]);
        EXPECT_EQ(pickaxe->getAttackDamage(), shovelDamage[i] + 1);
        EXPECT_EQ(axe->getAttackDamage(), shovelDamage[i] + 2);
        EXPECT_EQ(sword->getAttackDamage(), shovelDamage[i] + 3);
        EXPECT_EQ(hoe->getAttackDamage(), 1);
        // The element type is spelled out because the five pointers have different types, from
        // which a plain braced list could not deduce one.
        for (const Item* tool :
             std::initializer_list<const Item*>{&*shovel, &*pickaxe, &*axe, &*sword, &*hoe}) {
            EXPECT_EQ(tool->getMaxDamage(), uses[i]);
            EXPECT_EQ(tool->getMaxStackSize(nullptr), 1);
        }
    }
}

TEST_F(ToolItemsTest, PickaxeHarvestLevels) {
    ScopedItem<PickaxeItem> wood(270, Tier::WOOD);
    ScopedItem<PickaxeItem> stone(274, Tier::STONE);
    ScopedItem<PickaxeItem> iron(257, Tier::IRON);
    ScopedItem<PickaxeItem> diamondPick(278, Tier::DIAMOND);
    ScopedItem<PickaxeItem> gold(285, Tier::GOLD);
    struct Case {
        int tile;
        // The columns follow the order in the name, which is also the order of picks below.
        std::array<bool, 5> wood_stone_iron_diamond_gold;
    };
    for (const Case& c : {
             // Each row shows the lowest tier that will do: diamond for obsidian, iron for diamond
             // ore, stone for iron ore. Gold matches wood in each row, so a high digging speed
             // brings no higher harvest level. Dirt is false throughout, as it is no pickaxe
             // material.
             Case{49, {false, false, false, true, false}}, // obsidian
             Case{56, {false, false, true, true, false}},  // diamond ore
             Case{73, {false, false, true, true, false}},  // redstone ore
             Case{15, {false, true, true, true, false}},   // iron ore
             Case{21, {false, true, true, true, false}},   // lapis ore
             Case{1, {true, true, true, true, true}},      // stone
             Case{42, {false, true, true, true, false}},   // iron block
             Case{3, {false, false, false, false, false}}, // dirt
         }) {
        SCOPED_TRACE(c.tile);
        const std::array<PickaxeItem*, 5> picks = {&*wood, &*stone, &*iron, &*diamondPick, &*gold};
        for (size_t i = 0; i < picks.size(); ++i) {
            EXPECT_EQ(picks[i]->canDestroySpecial(&tile(c.tile)), c.wood_stone_iron_diamond_gold[i]) << i;
        }
    }
    // Obsidian is stone: every pickaxe digs it at its tier's speed.
    EXPECT_EQ(gold->getDestroySpeed(nullptr, &tile(49)), 12.0f);
    EXPECT_EQ(wood->getDestroySpeed(nullptr, &tile(49)), 2.0f);
    // Dirt is outside the pickaxe's materials, so the tier's speed of 12 gives way to 1, the same
    // answer as for no tile at all.
    EXPECT_EQ(gold->getDestroySpeed(nullptr, &tile(3)), 1.0f);
    EXPECT_EQ(gold->getDestroySpeed(nullptr, nullptr), 1.0f);
}

TEST_F(ToolItemsTest, DestroySpeedsOfTheOtherTools) {
    ScopedItem<ShovelItem> shovel(273, Tier::STONE);
    ScopedItem<HatchetItem> axe(275, Tier::STONE);
    ScopedItem<WeaponItem> sword(272, Tier::STONE);
    ScopedItem<ShearsItem> shears(359);
    // A stone tool digs its own tiles at 4 and others at 1. Special harvesting is a separate
    // question: the shovel answers yes for tile 80 and no for dirt, 3.
    EXPECT_EQ(shovel->getDestroySpeed(nullptr, &tile(2)), 4.0f);
    EXPECT_EQ(shovel->getDestroySpeed(nullptr, &tile(1)), 1.0f);
    EXPECT_TRUE(shovel->canDestroySpecial(&tile(80)));
    EXPECT_FALSE(shovel->canDestroySpecial(&tile(3)));
    EXPECT_EQ(axe->getDestroySpeed(nullptr, &tile(17)), 4.0f);
    EXPECT_EQ(axe->getDestroySpeed(nullptr, &tile(1)), 1.0f);
    // The sword does not follow the stone tier's speed of 4: it has 15 for tile 30 and 1.5 for
    // stone.
    EXPECT_EQ(sword->getDestroySpeed(nullptr, &tile(30)), 15.0f);
    EXPECT_EQ(sword->getDestroySpeed(nullptr, &tile(1)), 1.5f);
    EXPECT_TRUE(sword->canDestroySpecial(&tile(30)));
    // Shears know three speeds: 15 for leaves, 5 for cloth and 1 for a tile they do not cut.
    EXPECT_EQ(shears->getDestroySpeed(nullptr, &tile(18)), 15.0f);
    EXPECT_EQ(shears->getDestroySpeed(nullptr, &tile(35)), 5.0f);
    EXPECT_EQ(shears->getDestroySpeed(nullptr, &tile(1)), 1.0f);
}

TEST_F(ToolItemsTest, EfficiencySquaresPerLevel) {
    ScopedItem<PickaxeItem> pick(278, Tier::DIAMOND);
    // Level 1 gives 1.3 and each further level squares the one before: 1.3 * 1.3 = 1.69, 1.69 *
    // 1.69 = 2.8561, and so on to about 66.54 at level 5.
    const std::array<float, 5> expected = {1.3f, 1.69f, 2.8561f, 8.1573f, 66.5416f};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // A fresh stack for each level, so that enchantments do not pile up from pass to pass.
        ItemInstance stack(*pick, 1, 0);
        ItemEnchantSet efficiency(1024);
        efficiency.addEnchant({15, level});
        stack.applyEnchants(efficiency);
        EXPECT_NEAR(DiggerItem::getEfficiencyMultiplier(&stack), expected[static_cast<size_t>(level - 1)],
                    1e-3f);
        // The multiplier is applied to the diamond tier's speed of 8: level 2 gives 8 * 1.69 =
        // 13.52. The tolerance is wider here because the rounding of the expected value is
        // multiplied by 8 as well.
        EXPECT_NEAR(pick->getDestroySpeed(&stack, &tile(1)), 8.0f * expected[static_cast<size_t>(level - 1)],
                    1e-2f);
    }
    EXPECT_EQ(DiggerItem::getEfficiencyMultiplier(nullptr), 1.0f);
}

TEST_F(ToolItemsTest, WearPerHitAndPerMinedTile) {
    ScopedItem<PickaxeItem> pick(257, Tier::IRON);
    ScopedItem<WeaponItem> sword(267, Tier::IRON);
    ScopedItem<ShearsItem> shears(359);
    // Shears take no tier, so their durability is set by hand before they are worn.
    shears->setMaxDamage(238);
    ItemInstance pickStack(*pick, 1, 0);
    ItemInstance swordStack(*sword, 1, 0);
    ItemInstance shearsStack(*shears, 1, 0);
    pick->hurtEnemy(pickStack, nullptr, &world.player);
    sword->hurtEnemy(swordStack, nullptr, &world.player);
    // Each tool pays double for the work it is not meant for. The pickaxe takes 2 for the hit and
    // 1 for the tile, the sword 1 and then 2, so both end at 3.
    EXPECT_EQ(pickStack.aux, 2);
    EXPECT_EQ(swordStack.aux, 1);
    EXPECT_TRUE(pick->mineBlock(pickStack, 1, 0, 0, 0, &world.player));
    EXPECT_TRUE(sword->mineBlock(swordStack, 1, 0, 0, 0, &world.player));
    EXPECT_EQ(pickStack.aux, 3);
    EXPECT_EQ(swordStack.aux, 3);
    // Stone is not cut by shears, so the call returns false and costs nothing. The six tiles below
    // each cost 1, which takes aux from 0 to 6.
    EXPECT_FALSE(shears->mineBlock(shearsStack, 1, 0, 0, 0, &world.player));
    EXPECT_EQ(shearsStack.aux, 0);
    for (const TileID cut : {18, 161, 30, 31, 175, 106}) {
        EXPECT_TRUE(shears->mineBlock(shearsStack, cut, 0, 0, 0, &world.player)) << int(cut);
    }
    EXPECT_EQ(shearsStack.aux, 6);
}

TEST_F(ToolItemsTest, RepairItemsByTier) {
    ScopedItem<WeaponItem> ironSword(267, Tier::IRON);
    ScopedItem<PickaxeItem> woodPick(270, Tier::WOOD);
    ScopedItem<PickaxeItem> goldPick(285, Tier::GOLD);
    // This worn sword is passed to the pickaxes too: their answers follow the tool asked and the
    // material offered, not the stack being repaired.
    const ItemInstance swordStack(*ironSword, 1, 10);
    EXPECT_TRUE(ironSword->isValidRepairItem(swordStack, ItemInstance(*ironIngot, 1, 0)));
    EXPECT_FALSE(ironSword->isValidRepairItem(swordStack, ItemInstance(tile(42), 1, 0))) << "iron block";
    EXPECT_FALSE(ironSword->isValidRepairItem(swordStack, ItemInstance(*diamond, 1, 0)));
    EXPECT_TRUE(woodPick->isValidRepairItem(swordStack, ItemInstance(tile(5), 1, 0)));
    // Only the planks, tile 5, repair wood; the log, tile 17, does not, just as a block of iron
    // does not stand in for an ingot.
    EXPECT_FALSE(woodPick->isValidRepairItem(swordStack, ItemInstance(tile(17), 1, 0)));
    EXPECT_FALSE(woodPick->isValidRepairItem(swordStack, ItemInstance(*goldIngot, 1, 0)));
    EXPECT_TRUE(goldPick->isValidRepairItem(swordStack, ItemInstance(*goldIngot, 1, 0)));
    const Tier unknown{7, 1, 1.0f, 0, 0};
    EXPECT_EQ(unknown.getTierItem().count, 0) << "an unknown level has no repair item";
}

TEST_F(ToolItemsTest, HoverTextAddsTheAttackDamage) {
    ScopedItem<WeaponItem> sword(276, Tier::DIAMOND);
    ItemInstance stack(*sword, 1, 0);
    ItemEnchantSet sharpness(16);
    // The level, 2, adds 1.25 each to the diamond sword's damage of 7.
    sharpness.addEnchant({9, 2});
    stack.applyEnchants(sharpness);
    std::string text;
    sword->getFormattedHoverText(text, stack);
    // The escape takes exactly four hex digits, so the 9 after it is a character of its own and
    // forms a colour code with the section sign. The visible text starts at +9.
    const std::string line = "\n\n\u00a79+9 attribute.name.generic.attackDamage\u00a7r";
    // Asserted first because the sizes are unsigned: with a shorter text the subtraction below
    // would wrap and substr would throw.
    ASSERT_GE(text.size(), line.size());
    EXPECT_EQ(text.substr(text.size() - line.size()), line) << "7 + 1.25 * 2 = 9.5, cut to 9";
}

TEST_F(ToolItemsTest, HoeTillsUnderAirOnly) {
    ScopedItem<HoeItem> hoe(290, Tier::WOOD);
    struct Case {
        FullTile ground;
        FullTile above;
        int8_t face;
        bool tilled;
    };
    int x = 0;
    // Grass, dirt and a path, tile 198, turn into farmland, from a side as well as from the top.
    // The other three cases each break one condition: the bottom face, a torch above, and stone as
    // the ground.
    for (const Case& c : {Case{{2, 0}, FullTile::AIR, 1, true}, Case{{3, 0}, FullTile::AIR, 2, true},
                          Case{{198, 0}, FullTile::AIR, 1, true}, Case{{2, 0}, FullTile::AIR, 0, false},
                          Case{{2, 0}, {50, 5}, 1, false}, Case{{1, 0}, FullTile::AIR, 1, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.ground.id) << " face " << int(c.face));
        const TilePos pos(x, 63, 4);
        // The position is taken before x moves on, and the gap of two keeps the cases from
        // touching.
        x += 2;
        world.set(pos, c.ground);
        world.set(pos.above(), c.above);
        ItemInstance stack(*hoe, 1, 0);
        EXPECT_EQ(stack.useOn(world.player, pos.x, pos.y, pos.z, c.face, 0.5f, 1.0f, 0.5f), c.tilled);
        EXPECT_EQ(world.at(pos), c.tilled ? FullTile(60, 0) : c.ground);
        // A refused use must leave the hoe unworn as well as the ground unchanged.
        EXPECT_EQ(stack.aux, c.tilled ? 1 : 0);
    }
}

TEST_F(ToolItemsTest, ShovelMakesPathsAndDigsSnow) {
    ScopedItem<ShovelItem> shovel(269, Tier::WOOD);
    // One stack serves the whole test, so its wear adds up: 1 after the path, still 1 after the
    // two refusals, then 2 and 3 for the two snow tiles.
    ItemInstance stack(*shovel, 1, 0);
    world.set({0, 63, 0}, {2, 0});
    ASSERT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({0, 63, 0}).id, 198);
    EXPECT_EQ(stack.aux, 1);
    EXPECT_EQ(world.effects.sounds.size(), 1u);

    world.set({2, 63, 0}, {2, 0});
    world.set({2, 64, 0}, {50, 5});
    EXPECT_FALSE(stack.useOn(world.player, 2, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "a torch above";
    EXPECT_FALSE(stack.useOn(world.player, 4, 63, 0, 0, 0.5f, 0.0f, 0.5f)) << "the bottom face";
    EXPECT_EQ(world.at({2, 63, 0}).id, 2);

    world.set({4, 64, 0}, {80, 0});
    ASSERT_TRUE(stack.useOn(world.player, 4, 64, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({4, 64, 0}), FullTile::AIR);
    // Data 2 means three layers; a single use clears them all and costs 1, like the full block.
    world.set({6, 64, 0}, {78, 2});
    ASSERT_TRUE(stack.useOn(world.player, 6, 64, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({6, 64, 0}), FullTile::AIR);
    EXPECT_EQ(stack.aux, 3);
}

TEST(ToolItemsClientTest, AClientPlaysAndWearsButLeavesTheTile) {
    // The argument makes this a client's world, which is why the test does without the fixture.
    ItemActionWorld world(true);
    ScopedItem<HoeItem> hoe(290, Tier::WOOD);
    world.set({0, 63, 0}, {3, 0});
    ItemInstance stack(*hoe, 1, 0);
    EXPECT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    // The use has reported success, yet the dirt stays: changing the tile is left to the host.
    EXPECT_EQ(world.at({0, 63, 0}), FullTile(3, 0));
    EXPECT_EQ(stack.aux, 1);
    EXPECT_EQ(world.effects.sounds.size(), 1u);
}
