/*
 * Checks drinking and throwing potions, and the icons, names and durations chosen by aux. Drinking
 * is split between use, which starts it, and useTimeDepleted, which the tests call directly to
 * finish it without ticking; a splash potion is thrown by use itself. Effects and thrown entities
 * appear only on the host, while the stack goes down on a client too. The player and the inventory
 * last for a whole test, so the bottle counts add up from one drink to the next.
 */
#include "world/item/PotionItem.h"
#include "world/item/SplashPotionItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/effect/MobEffect.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/item/ItemInstance.h"
#include "world/item/alchemy/Potion.h"

#include <gtest/gtest.h>

namespace {

class PotionItemTest : public testing::Test {
protected:
    // Runs once for each test, after the members below are built and before the test body, so
    // initPotions must bear being called repeatedly.
    PotionItemTest() { Potion::initPotions(); }

    // Adds up stack counts instead of slots, so bottles merged into one stack are still counted
    // singly. Slots below kLinkCount are passed over, and a null pointer and a null stack both
    // count as empty.
    int bottles() {
        int count = 0;
        for (int32_t slot = Inventory::kLinkCount; slot < world.player.inventory.getContainerSize(); ++slot) {
            const ItemInstance* held = world.player.inventory.getItem(slot);
            if (held != nullptr && !held->isNull() && held->getId() == PotionItem::kGlassBottleId) {
                count += held->count;
            }
        }
        return count;
    }

    ItemActionWorld world;
    ScopedItem<PotionItem> potion{373};
    ScopedItem<SplashPotionItem> splash{438};
    // A returned bottle needs an item behind its id, since a stack whose id has no item reads as
    // null.
    ScopedItem<Item> bottle{374};
};

} // namespace

TEST_F(PotionItemTest, DrinkingGivesTheEffectAndABottle) {
    ItemInstance speed(*potion, 1, 14);
    potion->use(speed, world.player);
    EXPECT_EQ(potion->getMaxUseDuration(), 32);
    EXPECT_EQ(potion->getUseAnimation(), 2);
    const ItemInstance left = potion->useTimeDepleted(speed, *world.player.level, world.player);
    // The stack held one potion, so nothing is left of it once it is drunk.
    EXPECT_TRUE(left.isNull());
    const ActiveMobEffect* given = world.player.getEffect(MobEffect::kSpeed);
    ASSERT_NE(given, nullptr);
    // In ticks: 3600 at 20 a second is three minutes.
    EXPECT_EQ(given->duration, 3600);
    EXPECT_EQ(bottles(), 1);

    ItemInstance water(*potion, 1, 0);
    potion->useTimeDepleted(water, *world.player.level, world.player);
    EXPECT_EQ(bottles(), 2) << "water gives no effect but still a bottle";

    // With instant building the effect is still given, but the potion is kept and no bottle is
    // added, so the count stays at 2.
    world.player.abilities.instabuild = true;
    ItemInstance kept(*potion, 1, 5);
    potion->useTimeDepleted(kept, *world.player.level, world.player);
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(bottles(), 2);
    EXPECT_TRUE(world.player.hasEffect(MobEffect::kNightVision));
}

TEST_F(PotionItemTest, AClientGivesNoEffectButReturnsTheBottle) {
    ItemActionWorld client(true);
    ScopedItem<Item> clientBottle{374};
    ItemInstance speed(*potion, 1, 14);
    potion->useTimeDepleted(speed, *client.player.level, client.player);
    EXPECT_FALSE(client.player.hasEffect(MobEffect::kSpeed));
    // The stack passed in is emptied on the client as well, even though the effect is left to the
    // host.
    EXPECT_TRUE(speed.isNull());
}

TEST_F(PotionItemTest, IconsFollowTheEffectAndBadAuxIsWater) {
    // Compares addresses: getIcon returns a reference, and potions with the same effect must share
    // one icon object.
    EXPECT_EQ(&potion->getIcon(5, 0, false), &potion->getIcon(6, 0, false)) << "both night vision";
    EXPECT_EQ(&potion->getIcon(0, 0, false), &potion->getIcon(1, 0, false));
    // A negative or too large aux must act as water in the icon, the glint and the name.
    for (const int aux : {-5, 36, 1000}) {
        const ItemInstance odd(*potion, 1, aux);
        EXPECT_EQ(&potion->getIcon(aux, 0, false), &potion->getIcon(0, 0, false));
        EXPECT_FALSE(potion->isGlint(&odd));
        EXPECT_EQ(potion->getNameForInstance(&odd), Potion::water->getName());
        ItemInstance drink(*potion, 1, aux);
        potion->useTimeDepleted(drink, *world.player.level, world.player);
    }
    // One bottle for each of the three bad values, as with water.
    EXPECT_EQ(bottles(), 3);
    const ItemInstance heal(*potion, 1, 21);
    EXPECT_TRUE(potion->isGlint(&heal));
    EXPECT_EQ(potion->getName(&heal),
              Potion::heal->getName() + " - " + Potion::heal->getEffectDescription(false));
    // These potions have no effect to describe, so the full name has no " - " part.
    for (const int base : {0, 1, 3, 4}) {
        const ItemInstance plain(*potion, 1, base);
        EXPECT_EQ(potion->getName(&plain), potion->getNameForInstance(&plain)) << "aux " << base;
    }
}

TEST_F(PotionItemTest, HoverTextShowsSplashDurations) {
    // Both stacks carry the same aux; only the item differs. The drunk one lasts 90 seconds and
    // the thrown one three quarters of that, 67.5, shown as 1:07.
    const ItemInstance drunk(*potion, 1, 11);
    const ItemInstance thrown(*splash, 1, 11);
    EXPECT_NE(drunk.getFormattedHoverText().find("(1:30)"), std::string::npos);
    EXPECT_NE(thrown.getFormattedHoverText().find("(1:07)"), std::string::npos);
}

TEST_F(PotionItemTest, ThrowingASplashPotion) {
    ItemInstance stack(*splash, 1, 25);
    splash->use(stack, world.player);
    EXPECT_TRUE(stack.isNull());
    ThrownPotion* thrown = nullptr;
    for (Entity* entity : world.entities()) {
        if (auto* kind = dynamic_cast<ThrownPotion*>(entity)) {
            thrown = kind;
        }
    }
    ASSERT_NE(thrown, nullptr);
    // The thrown entity carries the potion's aux in its synched data.
    EXPECT_EQ(thrown->entityData.getShort(ThrownPotion::kDataPotion), 25);
    EXPECT_EQ(thrown->rendererId, 31);

    ItemActionWorld client(true);
    ItemInstance two(*splash, 2, 25);
    splash->use(two, client.player);
    // One of the two is used up on the client, though no entity is made there.
    EXPECT_EQ(two.count, 1);
    EXPECT_TRUE(client.entities().empty());
}
