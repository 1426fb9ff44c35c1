/*
 * Checks the static brewing table: its size and order, the result of each kind of mix, and the
 * questions about what counts as an ingredient. Potion mixes change a bottle's aux and keep its
 * item; the container mix changes the item and keeps the aux. The table is shared by the whole
 * program, so each test clears and fills it anew and clears it afterwards.
 */
#include "world/item/alchemy/BrewingTable.h"

#include "support/ScopedItem.h"
#include "world/effect/MobEffect.h"
#include "world/item/alchemy/Potion.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class BrewingTableTest : public testing::Test {
protected:
    // Done once for the suite and before any init, because the mixes point to potions that must
    // already exist.
    static void SetUpTestSuite() {
        MobEffect::initEffects();
        Potion::initPotions();
    }
    void SetUp() override {
        // Cleared first because init adds nothing to a filled table, so whatever was left there
        // would stay.
        BrewingTable::clear();
        BrewingTable::init();
    }
    void TearDown() override { BrewingTable::clear(); }

    // Mixes one bottle with one ingredient. The result is a new stack, and a pair that matches
    // nothing comes back with the bottle's own id and aux.
    ItemInstance brew(int ingredientId, int ingredientAux, const Item& bottleItem, int bottleAux) {
        const ItemInstance ingredient(ingredientId, 1, ingredientAux);
        const ItemInstance bottle(bottleItem, 1, bottleAux);
        return BrewingTable::mix(ingredient, bottle);
    }

    // Some of these, such as the wart and the sugar, are named nowhere else: the cases reach them
    // by id, and the members keep those ids filled.
    ScopedItem<Item> potion{373};
    ScopedItem<Item> splash{438};
    ScopedItem<Item> wart{372};
    ScopedItem<Item> gunpowder{289};
    ScopedItem<Item> fish{349};
    ScopedItem<Item> redstone{331};
    ScopedItem<Item> eye{376};
    ScopedItem<Item> sugar{353};
};

} // namespace

TEST_F(BrewingTableTest, OneContainerMixAndFiftySixPotionMixes) {
    ASSERT_EQ(BrewingTable::getContainerMixes().size(), 1u);
    ASSERT_EQ(BrewingTable::getPotionMixes().size(), 56u);
    std::set<std::pair<int, int>> keys;
    for (const BrewingTable::PotionMix& mix : BrewingTable::getPotionMixes()) {
        // Item id and aux are joined into one number, which stays unique while aux is below 16:
        // fish with aux 3 gives 349 * 16 + 3 = 5587. A repeated pair makes insert return false.
        EXPECT_TRUE(keys.insert({mix.from->id, mix.ingredient.itemId * 16 + mix.ingredient.aux}).second)
            << "from " << mix.from->id << " with " << mix.ingredient.itemId;
    }
    // This check and the one on index 28 fix the order of the table as well, so moving a mix
    // breaks them.
    const BrewingTable::PotionMix& last = BrewingTable::getPotionMixes().back();
    EXPECT_EQ(last.from->id, 2);
    EXPECT_EQ(last.to->id, 35);
    EXPECT_EQ(BrewingTable::getPotionMixes()[28].ingredient.aux, 3) << "pufferfish into water breathing";
    BrewingTable::init();
    EXPECT_EQ(BrewingTable::getPotionMixes().size(), 56u) << "a second init adds nothing";
}

TEST_F(BrewingTableTest, Mixes) {
    struct Case {
        int ingredient;
        int ingredientAux;
        int bottleId;
        int bottleAux;
        int id;
        int aux;
    };
    // A row gives the ingredient, the bottle and the expected stack. Where the last pair repeats
    // the bottle's id and aux, nothing matched.
    const Case cases[] = {
        {372, 0, 373, 0, 373, 4},   // water with nether wart: awkward
        {372, 0, 438, 0, 438, 4},   // potion mixes keep the bottle's item
        {289, 0, 373, 17, 438, 17}, // gunpowder makes any drinkable one a splash potion
        {289, 0, 438, 17, 438, 17}, // but not a splash potion again
        {349, 3, 373, 4, 373, 19},  // pufferfish: water breathing
        {349, 0, 373, 4, 373, 4},   // other fish: nothing
        {331, 0, 373, 11, 373, 11}, // no longer form of jump II
        {376, 0, 373, 1, 373, 34},  // the first mundane gives weakness
        {376, 0, 373, 2, 373, 35},  // the second long weakness
        {376, 0, 373, 36, 373, 36}, // an aux outside the table matches nothing
        {376, 0, 373, -1, 373, -1}, {353, 0, 373, 4, 373, 14}, // sugar: speed
    };
    for (const Case& c : cases) {
        const Item& bottle = c.bottleId == 373 ? *potion : *splash;
        const ItemInstance made = brew(c.ingredient, c.ingredientAux, bottle, c.bottleAux);
        EXPECT_EQ(made.getId(), c.id) << c.ingredient << " on " << c.bottleId << ":" << c.bottleAux;
        EXPECT_EQ(made.aux, c.aux) << c.ingredient << " on " << c.bottleId << ":" << c.bottleAux;
        EXPECT_EQ(made.count, 1);
    }
}

TEST_F(BrewingTableTest, Ingredients) {
    EXPECT_TRUE(BrewingTable::isIngredient(ItemInstance(*gunpowder, 1, 0)));
    EXPECT_FALSE(BrewingTable::isIngredient(ItemInstance(*redstone, 1, 0)));
    // Aux counts only for some ingredients: redstone passes with 7, while the fish below passes
    // with 3 and fails with 0.
    EXPECT_TRUE(BrewingTable::isPotionIngredient(ItemInstance(*redstone, 1, 7))) << "aux not compared";
    EXPECT_TRUE(BrewingTable::isPotionIngredient(ItemInstance(*fish, 1, 3)));
    EXPECT_FALSE(BrewingTable::isPotionIngredient(ItemInstance(*fish, 1, 0)));
    EXPECT_FALSE(BrewingTable::isPotionIngredient(ItemInstance(*potion, 1, 0)));

    const ItemInstance jumpII(*potion, 1, 11);
    // Being an ingredient is not enough: redstone is one, but no mix starts from potion 11. These
    // questions look at the pair.
    EXPECT_FALSE(BrewingTable::hasPotionMix(jumpII, ItemInstance(*redstone, 1, 0)));
    EXPECT_TRUE(BrewingTable::hasContainerMix(jumpII, ItemInstance(*gunpowder, 1, 0)));
    EXPECT_FALSE(BrewingTable::hasContainerMix(ItemInstance(*splash, 1, 11), ItemInstance(*gunpowder, 1, 0)));
    // A potion aux of 99 lies outside the table and is answered with false.
    EXPECT_FALSE(BrewingTable::hasPotionMix(ItemInstance(*potion, 1, 99), ItemInstance(*eye, 1, 0)));
}
