/*
 * Eats and plants food items and checks hunger, effects, sounds and what remains in the hand.
 * Starting to eat is tested through Item use, while the eat helper goes directly to the end of a
 * use, so no test has to wait out the duration. Hunger lives in an attribute of the player that
 * outlasts a meal, so tests set it again where a later meal depends on it.
 */
#include "world/item/FoodItem.h"
#include "world/item/FishItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

namespace {

class FoodItemTest : public testing::Test {
protected:
    // Begins every test hungry, as a full player cannot start eating.
    void SetUp() override { hunger().setCurrentValue(4.0f); }

    AttributeInstance& hunger() { return world.player.getAttribute(Player::hungerAttribute); }
    // Eats a whole use of `stack` and answers what the hand then holds.
    ItemInstance eat(ItemInstance& stack) { return stack.useTimeDepleted(world.world.level, world.player); }

    ItemActionWorld world;
    // Registered for the soup test, since a stack with the bowl's id needs an existing item to
    // resolve to.
    ScopedItem<Item> bowl{281};
};

} // namespace

TEST_F(FoodItemTest, EatingStartsOnlyWhenHungryAndVulnerable) {
    ScopedItem<FoodItem> apple(260, 4, false, 0.6f);
    ItemInstance stack(*apple, 3, 0);
    apple->use(stack, world.player);
    EXPECT_TRUE(world.player.isUsingItem());
    EXPECT_EQ(world.player.itemUseDuration, 32);
    // Ends the first use, otherwise the checks below would still see it running.
    world.player.stopUsingItem();

    hunger().setCurrentValue(hunger().getDefaultValue());
    apple->use(stack, world.player);
    EXPECT_FALSE(world.player.isUsingItem()) << "a full stomach";

    // Makes the player hungry again, leaving invulnerability as the only reason for the refusal.
    hunger().setCurrentValue(4.0f);
    world.player.abilities.invulnerable = true;
    apple->use(stack, world.player);
    EXPECT_FALSE(world.player.isUsingItem()) << "creative";
}

TEST_F(FoodItemTest, EatingFeedsShrinksTheStackAndBurps) {
    ScopedItem<FoodItem> beef(364, 8, true, 0.8f);
    ItemInstance stack(*beef, 2, 0);
    eat(stack);
    // Hunger 4 plus the nutrition of 8.
    EXPECT_EQ(hunger().getCurrentValue(), 12.0f);
    EXPECT_EQ(stack.count, 1);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.burp"});
    const ItemInstance left = eat(stack);
    EXPECT_TRUE(stack.isNull()) << "the last one empties the hand";
    EXPECT_TRUE(left.isNull());

    // With instant building the meal does not shrink the stack.
    world.player.abilities.instabuild = true;
    ItemInstance creative(*beef, 1, 0);
    eat(creative);
    EXPECT_EQ(creative.count, 1);
}

TEST_F(FoodItemTest, SoupGivesTheBowlBack) {
    ScopedItem<BowlFoodItem> stew(282, 6);
    EXPECT_EQ(stew->getMaxStackSize(nullptr), 1);
    ItemInstance stack(*stew, 1, 0);
    const ItemInstance result = eat(stack);
    // The stack in the hand itself turns into a bowl, and the returned stack is a bowl too. A
    // maximum stack size of 1 means no further soup is lost by this.
    EXPECT_EQ(stack.getId(), BowlFoodItem::kBowlId);
    EXPECT_EQ(stack.count, 1);
    EXPECT_EQ(result.getId(), BowlFoodItem::kBowlId);
    EXPECT_EQ(hunger().getCurrentValue(), 10.0f);
}

TEST_F(FoodItemTest, EatEffectsByChance) {
    ScopedItem<FoodItem> spiderEye(375, 2, false, 0.8f);
    // The arguments are the effect id, the duration in seconds, the amplifier and the chance. Five
    // seconds become 5 * 20 = 100 ticks below.
    spiderEye->setEatEffect(19, 5, 0, 1.0f);
    ItemInstance eye(*spiderEye, 1, 0);
    eat(eye);
    const ActiveMobEffect* poison = world.player.getEffect(19);
    ASSERT_NE(poison, nullptr) << "always";
    EXPECT_EQ(poison->duration, 100);
    EXPECT_EQ(poison->amplifier, 0);

    ScopedItem<FoodItem> chicken(365, 2, true, 0.3f);
    chicken->setEatEffect(17, 30, 0, 0.3f);
    int hungry = 0;
    for (int meal = 0; meal < 200; ++meal) {
        // Every meal starts without the effect and with no hunger points, so an earlier hit is not
        // counted again.
        world.player.removeEffect(17);
        hunger().setCurrentValue(0.0f);
        ItemInstance raw(*chicken, 1, 0);
        eat(raw);
        hungry += world.player.hasEffect(17) ? 1 : 0;
    }
    // A chance of 0.3 gives 60 hits in 200 meals on average with a deviation of about 6.5, so
    // bounds 30 away leave ample room for random spread.
    EXPECT_GT(hungry, 30);
    EXPECT_LT(hungry, 90) << "about 3 meals in 10";
}

TEST_F(FoodItemTest, GoldenApplesAndTheirEnchantedForm) {
    ScopedItem<GoldenAppleItem> apple(322, 4, false, 1.2f);
    apple->setEatEffect(10, 5, 1, 1.0f);
    ItemInstance plain(*apple, 1, 0);
    eat(plain);
    // Effect 22 comes from the golden apple itself, whereas effect 10 is the one set through
    // setEatEffect.
    ASSERT_TRUE(world.player.hasEffect(22));
    ASSERT_NE(world.player.getEffect(10), nullptr);
    EXPECT_EQ(world.player.getEffect(10)->duration, 100);
    EXPECT_EQ(world.player.getEffect(10)->amplifier, 1);
    EXPECT_FALSE(world.player.hasEffect(11));

    // Removes what the plain apple gave, so the checks that follow see only the effects of the
    // enchanted one.
    for (int id : {10, 22}) {
        world.player.removeEffect(id);
    }
    hunger().setCurrentValue(0.0f);
    ItemInstance enchanted(*apple, 1, 1);
    eat(enchanted);
    EXPECT_TRUE(world.player.hasEffect(22));
    ASSERT_NE(world.player.getEffect(10), nullptr);
    // Aux 1 brings its own strength for effect 10, 600 ticks at amplifier 4, instead of the 100
    // ticks at amplifier 1 set above.
    EXPECT_EQ(world.player.getEffect(10)->duration, 600);
    EXPECT_EQ(world.player.getEffect(10)->amplifier, 4);
    EXPECT_TRUE(world.player.hasEffect(11));
    EXPECT_TRUE(world.player.hasEffect(12));

    const ItemInstance shiny(*apple, 1, 1);
    EXPECT_TRUE(apple->isGlint(&shiny));
    apple->setDescriptionId("appleGold");
    std::string text;
    apple->getFormattedHoverText(text, shiny);
    // The name is wrapped in a colour code and a reset: aux 1 uses code d and aux 0 uses code b.
    EXPECT_EQ(text, "\u00a7ditem.appleGold.name\u00a7r");
    text.clear();
    const ItemInstance dull(*apple, 1, 0);
    apple->getFormattedHoverText(text, dull);
    EXPECT_EQ(text, "\u00a7bitem.appleGold.name\u00a7r");
}

TEST_F(FoodItemTest, FishTakeTheirValuesFromTheType) {
    ScopedItem<FishItem> raw(349, 2, true, 0.1f);
    ScopedItem<FishItem> cooked(350, 5, false, 0.6f);
    struct Case {
        const FishItem* item;
        int aux;
        int nutrition;
        float saturation;
        const char* name;
    };
    // Clownfish and pufferfish have no cooked form, so the cooked item gives their raw names and
    // values. Aux values outside the known types, here 7 and -1, fall back to cod.
    for (const Case& c : {Case{&*cooked, 0, 5, 0.6f, "item.fish.cod.cooked.name"},
                          Case{&*cooked, 1, 6, 0.8f, "item.fish.salmon.cooked.name"},
                          Case{&*cooked, 2, 1, 0.1f, "item.fish.clownfish.raw.name"},
                          Case{&*cooked, 3, 1, 0.1f, "item.fish.pufferfish.raw.name"},
                          Case{&*cooked, 7, 5, 0.6f, "item.fish.cod.cooked.name"},
                          Case{&*cooked, -1, 5, 0.6f, "item.fish.cod.cooked.name"},
                          Case{&*raw, 1, 2, 0.1f, "item.fish.salmon.raw.name"}}) {
        SCOPED_TRACE(testing::Message() << c.item->id << " aux " << c.aux);
        const ItemInstance stack(*c.item, 1, c.aux);
        EXPECT_EQ(c.item->getNutrition(&stack), c.nutrition);
        EXPECT_EQ(c.item->getSaturationModifier(&stack), c.saturation);
        EXPECT_EQ(c.item->getName(&stack), c.name);
    }

    // The effects follow from aux 3 alone, as no eat effect was set on the item.
    ItemInstance puffer(*raw, 1, 3);
    eat(puffer);
    ASSERT_NE(world.player.getEffect(19), nullptr);
    EXPECT_EQ(world.player.getEffect(19)->duration, 1200);
    EXPECT_EQ(world.player.getEffect(19)->amplifier, 3);
    EXPECT_TRUE(world.player.hasEffect(9));
    EXPECT_TRUE(world.player.hasEffect(17));
}

TEST_F(FoodItemTest, CarrotsAndPotatoesArePlantedOnFarmland) {
    // After the item id and the nutrition of 3 come the tile to plant, 141, and the tile it needs
    // below, 60.
    ScopedItem<SeedFoodItem> carrot(391, 3, 141, 60, 0.6f);
    world.set({0, 63, 0}, {60, 0});
    world.set({2, 63, 0}, {3, 0});
    ItemInstance stack(*carrot, 2, 0);
    EXPECT_FALSE(stack.useOn(world.player, 0, 63, 0, 2, 0.0f, 0.5f, 0.5f)) << "a side face";
    EXPECT_FALSE(stack.useOn(world.player, 2, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "dirt";
    ASSERT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({0, 64, 0}), FullTile(141, 0));
    EXPECT_EQ(stack.count, 1);
    // The crop planted just before now fills the tile above, so the second use fails.
    EXPECT_FALSE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "something above";
}
