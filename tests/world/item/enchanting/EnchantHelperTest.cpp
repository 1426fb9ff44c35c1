/*
 * Checks EnchantHelper through items of chosen slot and enchant value, stacks whose enchants are
 * written straight into their user data, and mobs that wear or carry such stacks. The helper draws
 * from one static generator, EnchantHelper::random, so the tests that depend on its draws seed it
 * first and then either compare it with a copy to count draws or sweep many seeds to check bounds.
 * That generator is shared state: a helper call added between a seed and a check can move the
 * sequence and change the result.
 */
#include "world/item/enchanting/EnchantHelper.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/Enchant.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An item of a chosen enchant slot and enchant value.
class SlotItem : public Item {
public:
    SlotItem(int n, int slot, int value) : Item(n), slot(slot), value(value) {}
    int getEnchantSlot() const override { return slot; }
    int getEnchantValue() const override { return value; }
    int slot;
    int value;
};

// Writes the entries as id and lvl shorts under "ench", the form a saved stack has. Nothing here
// checks ids, levels or item kinds, so a test can store an id without a definition, such as 26.
void enchant(ItemInstance& stack, std::initializer_list<std::pair<int, int>> entries) {
    auto list = std::make_unique<ListTag>();
    for (const auto& [id, level] : entries) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putShort("id", static_cast<int16_t>(id));
        entry->putShort("lvl", static_cast<int16_t>(level));
        list->add(std::move(entry));
    }
    // The compound is made only when there is none, so other user data on the stack stays.
    if (stack.userData == nullptr) {
        stack.userData = std::make_unique<CompoundTag>();
    }
    stack.userData->put("ench", std::move(list));
}

// The next output of a copy of the shared source `skipped` draws ahead.
uint32_t after(Random copy, int skipped) {
    // The copy came in by value, so drawing here leaves both the caller's copy and the shared
    // source where they were. With skipped = 4 the result is the fifth output.
    for (int i = 0; i < skipped; ++i) {
        copy._genRandInt32();
    }
    return copy._genRandInt32();
}

// A mob that carries a chosen stack.
class CarryingMob : public PlainMob {
public:
    using PlainMob::PlainMob;
    // A null stack reads as empty hands. Otherwise the pointer leads into this mob, so assigning
    // to carried changes what the helper sees on its next call.
    const ItemInstance* getCarriedItem() const override { return carried.isNull() ? nullptr : &carried; }
    ItemInstance carried;
};

} // namespace

// A run is reduced to a flat list of offered costs and the enchants selected at those costs, so
// two runs can be compared as plain vectors.
TEST(EnchantHelperTest, TwoRunsStartFromDifferentSeedsAndDrawDifferentOffers) {
    ScopedItem<SlotItem> sword{267, 16, 14};
    const ItemInstance stack(*sword, 1, 0);
    // What a run draws first from a generator seeded at its start.
    const auto offers = [&](uint32_t seed) {
        EnchantHelper::random.setSeed(seed);
        std::vector<int> drawn;
        // Four rounds of three offers make a chance match between two seeds very unlikely.
        for (int i = 0; i < 4; ++i) {
            for (const int cost : EnchantHelper::getEnchantmentCosts(stack, 15)) {
                drawn.push_back(cost);
                for (const EnchantmentInstance& e :
                     EnchantHelper::selectEnchantments(&*sword, cost).getAllEnchants()) {
                    // Packs id and level into one number: enchant 9 at level 3 becomes 903.
                    drawn.push_back(e.id * 100 + e.level);
                }
            }
        }
        return drawn;
    };
    // Both calls pass the same argument, so a difference can only come from state that startSeed
    // moves between calls.
    const uint32_t firstRun = EntityRandom::startSeed(2);
    const uint32_t secondRun = EntityRandom::startSeed(2);
    ASSERT_NE(firstRun, secondRun) << "the counter moved between the two starts";
    EXPECT_NE(offers(firstRun), offers(secondRun));
    // Leaves the shared generator on a fresh start seed instead of partway through the second
    // run's sequence.
    EnchantHelper::random.setSeed(EntityRandom::startSeed(2));
}

TEST(EnchantHelperTest, OptionCostsFollowTheBookshelves) {
    ScopedItem<SlotItem> sword{267, 16, 14};
    // An enchant value of 0 marks an item that cannot be enchanted, whatever its slot. The checks
    // after the loop expect three zero costs and an empty selection for it.
    ScopedItem<SlotItem> stone{1 + 256, 16, 0};
    const ItemInstance stack(*sword, 1, 0);
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        EnchantHelper::random.setSeed(seed);
        // Without bookshelves the bounds agree with a base roll of 1 to 8: a third of it, but at
        // least 1, is at most 2; two thirds plus one is at most 6; the whole is at most 8.
        const std::array<int, 3> none = EnchantHelper::getOptionCosts(stack, 0);
        EXPECT_GE(none[0], 1);
        EXPECT_LE(none[0], 2);
        EXPECT_LE(none[1], 6);
        EXPECT_LE(none[2], 8);
        // With 40 shelves the third cost is the same 30 for each seed, while the first two may
        // move within their ranges.
        const std::array<int, 3> full = EnchantHelper::getOptionCosts(stack, 40);
        EXPECT_GE(full[0], 2);
        EXPECT_LE(full[0], 10);
        EXPECT_GE(full[1], 6);
        EXPECT_LE(full[1], 21);
        EXPECT_EQ(full[2], 30);
    }
    EXPECT_EQ(EnchantHelper::getOptionCosts(ItemInstance(*stone, 1, 0), 15), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(EnchantHelper::selectEnchantments(&*stone, 30).isEmpty());
}

// Pins the number of draws as well as the result. One draw more or less in the helper would shift
// what each later call gets from the same seed.
TEST(EnchantHelperTest, SelectionDrawsInItsOrder) {
    // Enchant value 1: a and b come from "mod 1"; at cost 0, k is 1 whatever f is.
    ScopedItem<SlotItem> bow{261, 32, 1};
    // Among the defined enchants only 16 covers slot 8192, through its secondary slots, and its
    // lowest cost is 5. At cost 1 this item therefore has no enchant to offer.
    ScopedItem<SlotItem> odd{300, 8192, 1};
    EnchantHelper::random.setSeed(99);
    // Taken right after seeding, so both generators stand at the same point. The copy is never
    // advanced and serves as the start mark for both halves of the test.
    Random copy = EnchantHelper::random;
    // This call lies between the copy and the selection, so the draw count below also shows that
    // listing the available enchants draws nothing.
    ASSERT_EQ(EnchantHelper::getAvailableEnchants(&*bow, 1), (std::vector<EnchantmentInstance>{{18, 1}}));
    const ItemEnchantSet power = EnchantHelper::selectEnchantments(&*bow, 0);
    EXPECT_EQ(power.getAllEnchants(), (std::vector<EnchantmentInstance>{{18, 1}}));
    EXPECT_EQ(EnchantHelper::random._genRandInt32(), after(copy, 4))
        << "a, b, f, then one loop draw that finds the list used up";

    // The same seed puts the shared source back at the point the copy still holds.
    EnchantHelper::random.setSeed(99);
    EXPECT_TRUE(EnchantHelper::getAvailableEnchants(&*odd, 1).empty());
    EXPECT_TRUE(EnchantHelper::selectEnchantments(&*odd, 0).isEmpty());
    EXPECT_EQ(EnchantHelper::random._genRandInt32(), after(copy, 3)) << "no shuffle or loop for no entries";

    // Candidates depend on the slot alone, not on cost, so 16 is listed here although it was not
    // available at cost 1.
    EXPECT_EQ(EnchantHelper::getCandidateEnchants(&*odd), (std::vector<int32_t>{16}));
    EXPECT_EQ(EnchantHelper::getCandidateEnchants(&*bow), (std::vector<int32_t>{16, 18, 19, 20, 21}));
}

TEST(EnchantHelperTest, SelectionKeepsExclusionGroupsApart) {
    ScopedItem<SlotItem> sword{267, 16, 14};
    ScopedItem<SlotItem> armour{310, 15, 9};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        EnchantHelper::random.setSeed(seed);
        for (const Item* item : {static_cast<const Item*>(&*sword), static_cast<const Item*>(&*armour)}) {
            const ItemEnchantSet set = EnchantHelper::selectEnchantments(item, 30);
            ASSERT_FALSE(set.isEmpty());
            // One counter for each compatibility group, 0 to 3. Group 0 excludes nothing, and
            // group 2 cannot come up because its enchant 17 fits neither slot 16 nor the armour
            // bits.
            int groups[4] = {};
            for (const EnchantmentInstance& e : set.getAllEnchants()) {
                // Needs a definition for each selected id, since the result of get is used without
                // a null check.
                ++groups[Enchant::get(e.id)->compatibility];
                EXPECT_LE(e.level, Enchant::get(e.id)->getMaxLevel());
            }
            EXPECT_LE(groups[1], 1);
            EXPECT_LE(groups[3], 1);
        }
    }
}

TEST(EnchantHelperTest, ABookBecomesAnEnchantedBook) {
    ScopedItem<SlotItem> book{Item::kBookId, Item::kEnchantSlotAll, 1};
    // Not named again below; it is there so that an item with the enchanted book's id exists when
    // the stack changes to it.
    ScopedItem<SlotItem> enchanted{Item::kEnchantedBookId, Item::kEnchantSlotAll, 0};
    ItemInstance stack(*book, 1, 0);
    EnchantHelper::random.setSeed(5);
    // Changes the stack in place: the id switches to the enchanted book, the count stays 1 and the
    // enchants land in its user data.
    EnchantHelper::enchantItem(stack, 30);
    EXPECT_EQ(stack.getId(), Item::kEnchantedBookId);
    EXPECT_EQ(stack.count, 1);
    EXPECT_TRUE(stack.isEnchanted());
    EXPECT_FALSE(stack.getEnchantsFromUserData().isEmpty());
}

TEST(EnchantHelperTest, LevelsOnStacksAndArmour) {
    ChunkNeighborhood world;
    ScopedItem<Item> boots{313};
    ScopedItem<Item> helmet{310};
    PlainMob mob(*world.region);
    // With nothing worn the level queries give 0 and the armour lookup gives null, so callers must
    // check before they dereference it.
    EXPECT_EQ(EnchantHelper::getFireProtection(mob), 0);
    EXPECT_EQ(EnchantHelper::getBestLevelOnArmor(6, mob), 0);
    EXPECT_EQ(EnchantHelper::getWaterWorkerArmor(mob), nullptr);

    ItemInstance feet(*boots, 1, 0);
    enchant(feet, {{1, 2}, {26, 1}});
    ItemInstance head(*helmet, 1, 0);
    enchant(head, {{1, 3}, {8, 1}, {6, 2}});
    // Armour slot 0 takes the helmet and slot 3 the boots.
    mob.setArmor(0, &head);
    mob.setArmor(3, &feet);
    // Fire protection adds up over the pieces, 2 on the boots and 3 on the helmet, while
    // getBestLevelOnArmor takes the highest single level.
    EXPECT_EQ(EnchantHelper::getFireProtection(mob), 5);
    EXPECT_EQ(EnchantHelper::getBestLevelOnArmor(6, mob), 2);
    ASSERT_NE(EnchantHelper::getWaterWorkerArmor(mob), nullptr);
    EXPECT_TRUE(EnchantHelper::hasWaterWorker(*EnchantHelper::getWaterWorkerArmor(mob)));
    EXPECT_EQ(EnchantHelper::getEnchantLevel(26, feet), 1) << "stored without a definition";
    EXPECT_EQ(EnchantHelper::getEnchantLevel(25, feet), 0);
}

TEST(EnchantHelperTest, ProtectionFactorBounds) {
    ChunkNeighborhood world;
    ScopedItem<Item> piece{310};
    PlainMob bare(*world.region);
    EnchantHelper::random.setSeed(3);
    Random copy = EnchantHelper::random;
    // Nothing worn leaves damage unscaled at 1.0, yet the generator still moves by one, so armour
    // does not change how many draws this call makes.
    EXPECT_EQ(EnchantHelper::getDamageProtectionFactor(EntityDamageSource(2), bare), 1.0f);
    EXPECT_EQ(EnchantHelper::random._genRandInt32(), after(copy, 1)) << "one draw even with nothing worn";

    PlainMob full(*world.region);
    ItemInstance plate(*piece, 1, 0);
    enchant(plate, {{0, 4}});
    for (int slot = 0; slot < 4; ++slot) {
        full.setArmor(slot, &plate);
    }
    PlainMob falling(*world.region);
    ItemInstance boot(*piece, 1, 0);
    enchant(boot, {{2, 4}});
    falling.setArmor(3, &boot);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        EnchantHelper::random.setSeed(seed);
        // The bounds fit 0.04 off per point: four plates of 5 points make 20, which gives 0.2, and
        // half of that gives 0.6. The small margin absorbs float rounding.
        const float factor = EnchantHelper::getDamageProtectionFactor(EntityDamageSource(2), full);
        EXPECT_GE(factor, 0.2f - 1e-6f);
        EXPECT_LE(factor, 0.6f + 1e-6f);
        // One piece of 18 points gives 1 - 18 * 0.04 = 0.28 at best and, with 9 points, 0.64 at
        // worst.
        const float fall = EnchantHelper::getDamageProtectionFactor(EntityDamageSource(5), falling);
        EXPECT_GE(fall, 0.28f - 1e-6f);
        EXPECT_LE(fall, 0.64f + 1e-6f);
    }
}

TEST(EnchantHelperTest, DamageBonusOfTheCarriedItem) {
    ChunkNeighborhood world;
    ScopedItem<Item> sword{267};
    CarryingMob attacker(*world.region);
    PlainMob cow(*world.region, 0x1310);
    EXPECT_EQ(EnchantHelper::getDamageBonus(cow, attacker), 0);
    struct Case {
        int id;
        int level;
        int bonus;
    };
    // The bonus comes back whole with its fraction dropped: 1.25 per level gives 1 at level 1 and
    // 2 for 2.5 at level 2. Enchant 10 does nothing to a cow, and 26 has no definition.
    for (const Case& c : {Case{9, 1, 1}, Case{9, 2, 2}, Case{10, 5, 0}, Case{26, 1, 0}}) {
        // A fresh stack for each case, so no enchant is left from the case before.
        attacker.carried = ItemInstance(*sword, 1, 0);
        enchant(attacker.carried, {{c.id, c.level}});
        EXPECT_EQ(EnchantHelper::getDamageBonus(cow, attacker), c.bonus) << c.id << " " << c.level;
    }
    attacker.carried = ItemInstance(*sword, 1, 0);
    enchant(attacker.carried, {{13, 1}});
    // The victim comes first here and the attacker second.
    EnchantHelper::doPostAttack(cow, attacker);
    EXPECT_TRUE(cow.isOnFire());
}

TEST(EnchantHelperTest, Names) {
    EXPECT_EQ(EnchantHelper::getEnchantNameAndLevel(9, 5), "enchantment.damage.all V");
    EXPECT_EQ(EnchantHelper::getEnchantNameAndLevel(9, 0), "enchantment.damage.all");
    // Enchant 9 ends at level 5. Levels 0 and 6 get the name without a numeral, and an id without
    // a definition gets an empty string.
    EXPECT_EQ(EnchantHelper::getEnchantNameAndLevel(9, 6), "enchantment.damage.all");
    EXPECT_EQ(EnchantHelper::getEnchantNameAndLevel(26, 1), "");
    EXPECT_EQ(EnchantHelper::getEnchantNameAndLevel(-1, 1), "");

    ItemEnchantSet set(Item::kEnchantSlotAll);
    set.addEnchant({9, 1});
    set.addEnchant({0, 2});
    // Names follow the set's internal lists, not the order of adding: 0 was added last but comes
    // out first.
    EXPECT_EQ(set.getEnchantNames(),
              (std::vector<std::string>{"enchantment.protect.all II", "enchantment.damage.all I"}));

    for (uint32_t seed = 1; seed <= 50; ++seed) {
        EnchantHelper::random.setSeed(seed);
        const std::string name = EnchantHelper::getRandomName();
        // Going back to the same seed must give the same name, so the name depends on nothing but
        // the generator.
        EnchantHelper::random.setSeed(seed);
        EXPECT_EQ(EnchantHelper::getRandomName(), name);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.back(), ' ');
        // A space follows each word, the last one included, so the number of spaces is the number
        // of words.
        const auto words = std::count(name.begin(), name.end(), ' ');
        EXPECT_TRUE(words == 3 || words == 4) << name;
    }
}
