/*
 * Pins the enchant definitions and the effects each one has in combat. A table test compares ids,
 * slots, groups and costs with fixed rows; the others call single enchants directly with chosen
 * levels, damage causes and mobs. Thorns draws from EnchantHelper::random, so its chance is
 * measured over a fixed range of seeds.
 */
#include "world/item/enchanting/Enchant.h"

#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <gtest/gtest.h>

namespace {

// Pass only ids that have a definition. The ASSERT macros cannot be used in a function that
// returns a value, so a missing id is reported but does not stop the test before the pointer is
// used.
const Enchant& enchant(int id) {
    const Enchant* found = Enchant::get(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
}

} // namespace

TEST(EnchantTest, TheTableOfTwentyFour) {
    // Costs are given at level 1 and at the highest level. For enchants with a single level, such
    // as 8, both pairs are the same.
    struct Row {
        int id;
        int frequency;
        int slots;
        int secondary;
        int group;
        int maxLevel;
        int minCost1;
        int maxCost1;
        int minCostMax;
        int maxCostMax;
    };
    // Row 0 as an example: its minimum rises by 11 a level, so level 4 starts at 1 + 3 * 11 = 34,
    // and its maximum lies 20 above that, at 54. The slot numbers are bit masks, where 15 covers
    // the four armour bits and 16 is the sword.
    const Row rows[] = {
        {0, 10, 15, 0, 3, 4, 1, 21, 34, 54},      {1, 5, 15, 0, 3, 4, 10, 22, 34, 46},
        {2, 5, 4, 0, 0, 4, 5, 15, 23, 33},        {3, 2, 15, 0, 3, 4, 5, 17, 29, 41},
        {4, 5, 15, 0, 3, 4, 3, 18, 21, 36},       {5, 1, 2, 13, 0, 3, 10, 61, 50, 81},
        {6, 2, 1, 0, 0, 3, 10, 300, 30, 900},     {7, 2, 4, 0, 0, 3, 10, 100, 30, 300},
        {8, 2, 1, 0, 0, 1, 1, 40, 1, 40},         {9, 10, 16, 512, 1, 5, 1, 21, 45, 65},
        {10, 5, 16, 512, 1, 5, 5, 25, 37, 57},    {11, 5, 16, 512, 1, 5, 5, 25, 37, 57},
        {12, 5, 16, 0, 0, 2, 5, 61, 25, 71},      {13, 2, 16, 0, 0, 2, 10, 61, 30, 71},
        {14, 2, 16, 0, 0, 3, 15, 61, 33, 81},     {15, 10, 3584, 128, 0, 5, 1, 61, 41, 101},
        {16, 5, 7743, 8640, 0, 3, 5, 61, 21, 81}, {17, 2, 3584, 0, 2, 3, 15, 61, 33, 81},
        {18, 10, 32, 0, 0, 5, 1, 16, 41, 56},     {19, 2, 32, 0, 0, 2, 12, 37, 32, 57},
        {20, 2, 32, 0, 0, 1, 20, 50, 20, 50},     {21, 1, 32, 0, 0, 1, 20, 50, 20, 50},
        {22, 2, 4096, 0, 0, 3, 15, 61, 33, 81},   {23, 2, 4096, 0, 0, 3, 15, 61, 33, 81},
    };
    for (const Row& row : rows) {
        const Enchant& e = enchant(row.id);
        EXPECT_EQ(e.id, row.id);
        EXPECT_EQ(e.frequency, row.frequency) << row.id;
        EXPECT_EQ(e.slots, row.slots) << row.id;
        EXPECT_EQ(e.secondarySlots, row.secondary) << row.id;
        EXPECT_EQ(e.compatibility, row.group) << row.id;
        EXPECT_EQ(e.getMinLevel(), 1) << row.id;
        EXPECT_EQ(e.getMaxLevel(), row.maxLevel) << row.id;
        EXPECT_EQ(e.getMinCost(1), row.minCost1) << row.id;
        EXPECT_EQ(e.getMaxCost(1), row.maxCost1) << row.id;
        EXPECT_EQ(e.getMinCost(row.maxLevel), row.minCostMax) << row.id;
        EXPECT_EQ(e.getMaxCost(row.maxLevel), row.maxCostMax) << row.id;
    }
    EXPECT_EQ(enchant(0).description, "enchantment.protect.all");
    EXPECT_EQ(enchant(23).description, "enchantment.fishingSpeed");
    EXPECT_EQ(Enchant::get(24), nullptr);
    EXPECT_EQ(Enchant::get(Enchant::kUntouching), nullptr);
    EXPECT_EQ(Enchant::get(-1), nullptr);
    // The group is known even without a definition. It is the group of enchant 17, which lets a
    // loaded kUntouching exclude 17.
    EXPECT_EQ(Enchant::compatibilityOf(Enchant::kUntouching), 2);

    // Comparing addresses shows that the definitions are not rebuilt, so pointers taken earlier
    // stay valid.
    const Enchant* first = Enchant::get(9);
    Enchant::initEnchants();
    EXPECT_EQ(Enchant::get(9), first) << "a second init leaves the table";
}

TEST(EnchantTest, ProtectionAgainstCauses) {
    struct Case {
        int id;
        int level;
        int cause;
        int protection;
    };
    // The results fit (6 + level * level) / 3 times a factor for each enchant, rounded down. At
    // level 4 that is 7.33: times 0.75 gives 5 for enchant 0, and times 2.5 gives 18 for enchant 2
    // against falls.
    const Case cases[] = {
        {2, 4, EntityDamageSource::kCauseFall, 18},      {0, 4, EntityDamageSource::kCauseFall, 5},
        {0, 4, EntityDamageSource::kCauseOutOfWorld, 0}, {0, 4, 13, 0},
        {1, 4, EntityDamageSource::kCauseStarve, 0},     {1, 2, EntityDamageSource::kCauseOnFire, 4},
        {1, 2, EntityDamageSource::kCauseLava, 0},       {3, 3, EntityDamageSource::kCauseEntityExplosion, 7},
        {4, 1, EntityDamageSource::kCauseProjectile, 3}, {5, 3, EntityDamageSource::kCauseAttack, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enchant(c.id).getDamageProtection(c.level, EntityDamageSource(c.cause)), c.protection)
            << c.id << " " << c.level << " " << c.cause;
    }
    // Enchant 5 counts as a protection enchant although its protection value above is 0.
    EXPECT_TRUE(enchant(5).isProtectionEnchant());
    EXPECT_FALSE(enchant(9).isProtectionEnchant());
}

TEST(EnchantTest, DamageBonusAndAfterHitEffects) {
    ChunkNeighborhood world;
    // The effects must exist before an after-hit call can add slowness.
    MobEffect::initEffects();
    TestEntity thing(*world.region, 0x50);
    // The enchants tell mob kinds apart by type: 10 acts on the zombie, 11 on the spider, and
    // neither on the cow.
    PlainMob zombie(*world.region, 0x10B20);
    PlainMob spider(*world.region, 0x40B23);
    PlainMob cow(*world.region, 0x1310);
    // Enchant 9 gives 1.25 per level to any mob here, while 10 and 11 give 2.5 per level to their
    // own kind.
    EXPECT_FLOAT_EQ(enchant(9).getDamageBonus(3, cow), 3.75f);
    EXPECT_FLOAT_EQ(enchant(10).getDamageBonus(2, cow), 0.0f);
    EXPECT_FLOAT_EQ(enchant(10).getDamageBonus(2, zombie), 5.0f);
    EXPECT_FLOAT_EQ(enchant(11).getDamageBonus(1, spider), 2.5f);
    EXPECT_FLOAT_EQ(enchant(9).getDamageBonus(5, thing), 0.0f) << "not a mob";
    EXPECT_TRUE(enchant(12).isMeleeDamageEnchant());

    // The attacker comes first and the victim second, the reverse of EnchantHelper::doPostAttack.
    enchant(11).doPostAttack(cow, spider, 2);
    const ActiveMobEffect* slowed = spider.getEffect(MobEffect::kSlowness);
    ASSERT_NE(slowed, nullptr);
    // The duration is drawn, so only its range is fixed: 20 up to but not including 40 at level 2.
    EXPECT_GE(slowed->duration, 20);
    EXPECT_LT(slowed->duration, 40);
    enchant(11).doPostAttack(spider, cow, 2);
    EXPECT_FALSE(cow.hasEffect(MobEffect::kSlowness)) << "not an arthropod";

    enchant(13).doPostAttack(cow, zombie, 2);
    EXPECT_TRUE(zombie.isOnFire());
}

TEST(EnchantTest, ThornsHurtsTheAttackerAndWearsThePiece) {
    ChunkNeighborhood world;
    TestMob attacker(*world.region);
    PlainMob wearer(*world.region);
    ScopedItem<Item> chestplate{311};
    chestplate->maxDamage = 100;
    ItemInstance piece(*chestplate, 1, 0);

    // A chance of 0.15 per level passes 1 at level 11, so this call needs no seed to be sure of
    // triggering.
    enchant(5).doPostHurt(piece, wearer, attacker, 11);
    EXPECT_EQ(attacker.hurtCause, 18);
    EXPECT_EQ(attacker.hurtDamage, 1) << "level 11 deals 11 - 10";
    EXPECT_EQ(piece.aux, 3) << "a triggered thorns wears 3";

    int triggered = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        EnchantHelper::random.setSeed(seed);
        // Zero serves as the mark for "not triggered", which works because a triggered hit deals
        // at least 1.
        attacker.hurtDamage = 0;
        enchant(5).doPostHurt(piece, wearer, attacker, 3);
        if (attacker.hurtDamage != 0) {
            ++triggered;
            EXPECT_GE(attacker.hurtDamage, 1);
            EXPECT_LE(attacker.hurtDamage, 4);
        }
    }
    // 400 tries at 0.45 give about 180 hits, and the bounds allow 40 either way. The seeds are
    // fixed, so the count does not change from run to run.
    EXPECT_GT(triggered, 140) << "chance 0.45";
    EXPECT_LT(triggered, 220);

    PlainMob other(*world.region);
    ItemInstance untouched(*chestplate, 1, 0);
    enchant(0).doPostHurt(untouched, wearer, attacker, 4);
    EXPECT_EQ(untouched.aux, 0) << "only thorns acts";
}
