/*
 * Draws and releases bows to check power, wear, arrow use, sounds and the arrows launched. Most
 * tests call releaseUsing directly with the use time still left, so kUseDuration minus the ticks
 * drawn stands for a draw of that length. The fixture's helpers stock and count arrows in the
 * inventory and collect the Arrow entities in the world, and those entities pile up over a test.
 */
#include "world/item/BowItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/entity/projectile/Arrow.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class BowItemTest : public testing::Test {
protected:
    void giveArrows(int count) {
        ItemInstance arrows(*arrow, count, 0);
        world.player.inventory.add(arrows);
    }
    int arrowsLeft() {
        int total = 0;
        // The count starts past the first kLinkCount slots, which are links to the slots behind
        // them; including them could count one stack twice.
        for (int32_t slot = Inventory::kLinkCount; slot < world.player.inventory.getContainerSize(); ++slot) {
            const ItemInstance* held = world.player.inventory.getItem(slot);
            total += held != nullptr && held->getId() == BowItem::kArrowId ? held->count : 0;
        }
        return total;
    }
    ItemInstance infiniteBow() {
        ItemInstance stack(*bow, 1, 0);
        ItemEnchantSet infinity(32);
        infinity.addEnchant({BowItem::kInfinityEnchant, 1});
        stack.applyEnchants(infinity);
        return stack;
    }
    // The pointers are borrowed from the world's entities, so the vector owns nothing.
    std::vector<Arrow*> arrowsShot() {
        std::vector<Arrow*> shot;
        for (Entity* entity : world.entities()) {
            if (auto* flying = dynamic_cast<Arrow*>(entity)) {
                shot.push_back(flying);
            }
        }
        return shot;
    }

    ItemActionWorld world;
    ScopedItem<BowItem> bow{261};
    ScopedItem<Item> arrow{262};
};

} // namespace

TEST_F(BowItemTest, PowerFromTheTicksDrawn) {
    // With t = ticks / 20 the power is (t * t + 2 * t) / 3, capped at 1. Ten ticks give (0.25 + 1)
    // / 3 = 0.4167, twenty give exactly 1, and 200 stay at the cap.
    EXPECT_NEAR(BowItem::getPowerForTime(1), 0.035f, 1e-3f);
    EXPECT_NEAR(BowItem::getPowerForTime(10), 0.41666666f, 1e-6f);
    EXPECT_EQ(BowItem::getPowerForTime(20), 1.0f);
    EXPECT_EQ(BowItem::getPowerForTime(200), 1.0f);
}

TEST_F(BowItemTest, DrawingNeedsAnArrowInfinityOrCreative) {
    ItemInstance plain(*bow, 1, 0);
    bow->use(plain, world.player);
    EXPECT_FALSE(world.player.isUsingItem());

    ItemInstance infinite = infiniteBow();
    bow->use(infinite, world.player);
    EXPECT_TRUE(world.player.isUsingItem());
    // The draw is ended here so that the next isUsingItem check can pass only through the arrow
    // just given.
    world.player.stopUsingItem();

    giveArrows(1);
    bow->use(plain, world.player);
    EXPECT_TRUE(world.player.isUsingItem());
}

TEST_F(BowItemTest, AShortDrawDoesNothing) {
    giveArrows(5);
    ItemInstance stack(*bow, 1, 0);
    // One tick gives a power of about 0.034, too weak to shoot, so the release must cost neither
    // wear nor an arrow.
    bow->releaseUsing(stack, world.player, BowItem::kUseDuration - 1);
    EXPECT_TRUE(world.effects.sounds.empty());
    EXPECT_EQ(stack.aux, 0);
    EXPECT_EQ(arrowsLeft(), 5);
    EXPECT_TRUE(arrowsShot().empty());
}

TEST_F(BowItemTest, ReleaseWearsTakesAnArrowAndShootsCriticalOnlyAtFullPower) {
    giveArrows(5);
    struct Case {
        int ticks;
        bool critical;
    };
    for (const Case& c : {Case{10, false}, Case{20, true}, Case{40, true}}) {
        SCOPED_TRACE(c.ticks);
        // Arrows from earlier cases are still in the world, so they are noted before the release
        // and filtered out after it, leaving just the new one.
        const std::vector<Arrow*> earlier = arrowsShot();
        ItemInstance stack(*bow, 1, 0);
        world.effects.clear();
        const int before = arrowsLeft();
        bow->releaseUsing(stack, world.player, BowItem::kUseDuration - c.ticks);
        EXPECT_EQ(stack.aux, 1);
        EXPECT_EQ(arrowsLeft(), before - 1);
        EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.bow"});
        std::vector<Arrow*> shot;
        for (Arrow* flying : arrowsShot()) {
            if (std::find(earlier.begin(), earlier.end(), flying) == earlier.end()) {
                shot.push_back(flying);
            }
        }
        ASSERT_EQ(shot.size(), 1u);
        EXPECT_EQ(shot.front()->critical, c.critical);
        // Speed is three times the power: ten ticks give about 1.25 and twenty give 3. Forty ticks
        // must match twenty, because the power is capped.
        EXPECT_NEAR(shot.front()->motion.length(), BowItem::getPowerForTime(c.ticks) * 3.0f, 0.2f)
            << "launched at 1.5 times twice the power";
        EXPECT_TRUE(shot.front()->player);
    }
}

TEST_F(BowItemTest, InfinityKeepsArrowsAndCreativeKeepsEverything) {
    giveArrows(2);
    ItemInstance infinite = infiniteBow();
    bow->releaseUsing(infinite, world.player, BowItem::kUseDuration - 20);
    // Infinity spares the arrow but not the bow, whereas instabuild below spares both.
    EXPECT_EQ(infinite.aux, 1);
    EXPECT_EQ(arrowsLeft(), 2);

    world.player.abilities.instabuild = true;
    ItemInstance plain(*bow, 1, 0);
    bow->releaseUsing(plain, world.player, BowItem::kUseDuration - 20);
    EXPECT_EQ(plain.aux, 0);
    EXPECT_EQ(arrowsLeft(), 2);
    EXPECT_EQ(arrowsShot().size(), 2u);
}

// The released stack is the selected slot's own: the break clears the slot,
// and the arrow is still shot.
TEST_F(BowItemTest, ABowThatBreaksOnReleaseStillShoots) {
    giveArrows(3);
    // The bow already has its maximum damage, so the single point of wear from this shot breaks
    // it.
    ItemInstance worn(*bow, 1, bow->getMaxDamage());
    world.player.inventory.setItem(Inventory::kLinkCount + 20, &worn);
    // Selected slot 0 is a link to the real slot, so held refers to the inventory's own stack. The
    // release therefore has to cope with the stack it was given being emptied while it runs.
    ASSERT_TRUE(world.player.inventory.linkSlot(0, Inventory::kLinkCount + 20));
    world.player.inventory.selectedSlot = 0;
    ItemInstance* held = world.player.getSelectedItem();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->getId(), 261);
    bow->releaseUsing(*held, world.player, BowItem::kUseDuration - 20);
    EXPECT_EQ(arrowsShot().size(), 1u);
    const ItemInstance* after = world.player.getSelectedItem();
    // An emptied slot may be reported as a null pointer or as a null stack, and both count as
    // broken.
    EXPECT_TRUE(after == nullptr || after->isNull());
    EXPECT_EQ(arrowsLeft(), 2);
}

TEST_F(BowItemTest, FramesFollowTheDraw) {
    giveArrows(1);
    ItemInstance stack(*bow, 1, 0);
    EXPECT_EQ(bow->getAnimationFrameFor(&world.player), 0) << "not drawing";
    struct Case {
        int ticks;
        int frame;
    };
    for (const Case& c : {Case{1, 1}, Case{9, 2}, Case{12, 2}, Case{16, 3}, Case{30, 3}}) {
        SCOPED_TRACE(c.ticks);
        world.player.startUsingItem(stack, BowItem::kUseDuration);
        // The remaining time is set directly instead of ticking the player, so each case sees an
        // exact draw length. It must follow startUsingItem, which sets the full duration.
        world.player.itemUseDuration = BowItem::kUseDuration - c.ticks;
        EXPECT_EQ(bow->getAnimationFrameFor(&world.player), c.frame);
        world.player.stopUsingItem();
    }
}

TEST(BowItemClientTest, AClientPlaysTheSoundButMakesNoArrow) {
    ItemActionWorld world(true);
    ScopedItem<BowItem> bow{261};
    // The client player has no arrows, so instabuild is what lets the release go through to its
    // sound.
    world.player.abilities.instabuild = true;
    ItemInstance stack(*bow, 1, 0);
    bow->releaseUsing(stack, world.player, BowItem::kUseDuration - 20);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.bow"});
    EXPECT_TRUE(world.entities().empty());
}
