/*
 * Checks the behaviour that animals share, mostly with cows: feeding, love, hits, loot,
 * experience, choice of mate, stroll rating, saving and breeding. The fixture seeds the entity
 * generator, builds a small level and adds a player; a test then calls methods on a cow built on
 * the stack, or adds cows to the level. The love counter links most of the tests: feeding sets it,
 * aiStep counts it down, a hit or an age other than 0 clears it, and BreedGoal spends it on a
 * baby. Hearts and telemetry pile up in shared recorders, so tests that count them after other
 * activity clear them first.
 */
#include "world/entity/animal/Animal.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScopedItem.h"
#include "support/TelemetryLog.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/animal/Pig.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Used twice: LeatherCow names it as its loot, and the loot test registers an item under the same
// id. The two have to agree.
constexpr int32_t kLeather = 334;

// A cow whose death loot is leather.
class LeatherCow : public Cow {
public:
    using Cow::Cow;
    int32_t getDeathLoot() const override { return kLeather; }
};

// A host level with a stone floor at y 63 under chunks -1..1, a player of
// the level and the particles asked for.
class AnimalTest : public testing::Test {
protected:
    void SetUp() override {
        // Seeding comes before the player and the animals are made, because it decides the
        // generators of entities made afterwards. It is static state, so TearDown switches it off
        // again before the next test.
        EntityRandom::seedForTests(72);
        world.level.addListener(effects);
        // x and z from -16 to 31 are exactly the three chunks -1, 0 and 1. The floor fills y 63,
        // so an animal placed at y 64 stands on it.
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7, true);
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        // The level takes ownership of the player; the fixture keeps a plain pointer, which is
        // good as long as the level holds the player.
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // The player holds `stack` in its selected slot.
    void hold(const ItemInstance& stack) {
        // Holding takes three steps: the stack goes into a slot beyond the links, link 0 is
        // pointed at that slot, and slot 0 is selected. A test that wants an empty hand therefore
        // clears kLinkCount + 3, not slot 0.
        ItemInstance copy = stack;
        player->inventory.setItem(Inventory::kLinkCount + 3, &copy);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 3); // false when linked already
        player->inventory.selectedSlot = 0;
        // The tests dereference getSelectedItem() without a check of their own, so a stack that
        // did not reach the hand is reported here.
        ASSERT_NE(player->getSelectedItem(), nullptr);
    }
    // Builds an animal, places it and hands it to the level. The position is set before the
    // hand-over, since the level refuses an entity where it has no chunk. The reference is taken
    // before the move because `made` is null afterwards.
    template <typename T = Cow>
    T& add(const Vec3& at) {
        auto made = std::make_unique<T>(*world.region);
        made->setPos(at);
        T& animal = *made;
        EXPECT_TRUE(world.level.addEntity(std::move(made)));
        return animal;
    }
    // Walks the entity lists of the nine chunks and matches the exact type id. Entities already
    // marked removed can still be in a list, so they are skipped. The pointers are not owned by
    // the caller.
    std::vector<Entity*> all(EntityType type) {
        std::vector<Entity*> found;
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                for (const std::unique_ptr<Entity>& entity : world.chunk(x, z).entities) {
                    if (entity->getEntityTypeId() == type && !entity->removed) {
                        found.push_back(entity.get());
                    }
                }
            }
        }
        return found;
    }

    // Members are built in this order and destroyed in reverse, so the wheat item exists before
    // the level and outlives it.
    ScopedItem<Item> wheat{Animal::kWheatId};
    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    TestPlayer* player = nullptr;
};

} // namespace

// Each case gets a fresh cow and a fresh stack of five. Being fed needs both conditions at once:
// age exactly 0 and wheat in the hand.
TEST_F(AnimalTest, OnlyAnAdultOfAgeZeroIsFedItsBreedingFood) {
    struct Case {
        const char* name;
        int32_t age;
        bool wheatInHand;
        bool fed;
    };
    for (const Case& c : {Case{"an adult", 0, true, true}, Case{"a baby", -24000, true, false},
                          Case{"in cooldown", 6000, true, false}, Case{"stone in hand", 0, false, false}}) {
        SCOPED_TRACE(c.name);
        effects.clear();
        TelemetryEvents::localLog().clear();
        hold(c.wheatInHand ? ItemInstance(*wheat, 5, 0) : ItemInstance(*Tile::stone, 5, 0));
        Cow cow(*world.region);
        cow.setPos(Vec3(6.5f, 64.0f, 6.5f));
        cow.setAge(c.age);
        // 99 is a marker: feeding has to replace it with -1, while a refusal has to leave it as it
        // is.
        cow.attackTarget = 99;
        EXPECT_EQ(cow.interactWith(*player), c.fed);
        EXPECT_EQ(player->getSelectedItem()->count, c.fed ? 4 : 5) << "one item eaten";
        EXPECT_EQ(cow.inLove, c.fed ? Animal::kLoveTicks : 0);
        EXPECT_EQ(cow.attackTarget, c.fed ? -1 : 99);
        EXPECT_EQ(effects.count(ParticleType::Heart), c.fed ? 7 : 0);
        TelemetryLog::flush(*player);
        // A feeding records exactly one event and a refusal none. The assertion also protects
        // back() below, which must not be called on an empty log.
        ASSERT_EQ(TelemetryEvents::localLog().size(), c.fed ? 1u : 0u);
        if (c.fed) {
            EXPECT_EQ(TelemetryEvents::localLog().back().name, "MobInteracted");
        }
    }

    player->abilities.instabuild = true;
    // A stack of one is the sharpest check here: if the wheat were eaten, nothing would be left in
    // the hand to count.
    hold(ItemInstance(*wheat, 1, 0));
    Cow cow(*world.region);
    EXPECT_TRUE(cow.interactWith(*player));
    EXPECT_EQ(player->getSelectedItem()->count, 1) << "a creative player keeps the stack";
    player->inventory.clearSlot(Inventory::kLinkCount + 3);
    EXPECT_FALSE(Cow(*world.region).interactWith(*player)) << "an empty hand";
}

TEST_F(AnimalTest, LoveLasts600TicksWithAHeartEvery16) {
    Cow& cow = add(Vec3(6.5f, 64.0f, 6.5f));
    // Set directly instead of by feeding, because feeding would add seven hearts of its own to the
    // count.
    cow.inLove = Animal::kLoveTicks;
    int32_t ticks = 0;
    // The limit of 1000 makes the test fail instead of hanging if love never runs out.
    while (cow.inLove > 0 && ticks < 1000) {
        cow.aiStep();
        ++ticks;
    }
    EXPECT_EQ(ticks, 600);
    // The counter is lowered before it is tested, so 600 itself gives no heart. The multiples of
    // 16 from 592 = 37 * 16 down to 16 give 37, and 0 gives one more.
    EXPECT_EQ(effects.count(ParticleType::Heart), 38) << "599 down to 0, each multiple of 16";

    cow.inLove = Animal::kLoveTicks;
    cow.setAge(6000);
    // One step is enough: love drops from 600 straight to 0, not to 599.
    cow.aiStep();
    EXPECT_EQ(cow.inLove, 0) << "an age other than 0 ends love";
}

TEST_F(AnimalTest, AHitEndsLoveEvenWhenRefused) {
    Cow cow(*world.region);
    cow.setPos(Vec3(6.5f, 64.0f, 6.5f));
    cow.inLove = 300;
    cow.attackTarget = 5;
    cow.getAttribute(SharedAttributes::health).resetToMinValue(); // dead: every hit is refused
    // hurt() returns false, yet love, target and flee time all change, so these effects must not
    // depend on the damage being accepted.
    EXPECT_FALSE(cow.hurt(EntityDamageSource(EntityDamageSource::kCauseAttack), 0));
    EXPECT_EQ(cow.inLove, 0);
    EXPECT_EQ(cow.attackTarget, -1);
    EXPECT_EQ(cow.fleeTime, 60);
}

TEST_F(AnimalTest, BabiesDropNoLootAndOnlyAdultsHitByAPlayerGiveExperience) {
    ScopedItem<Item> leather(kLeather);
    int32_t adultDrops = 0;
    // Babies die at x 6.5 and adults at x 20.5, so the position of a drop tells whose it was:
    // anything at x 16 or less counts against the babies.
    for (int32_t i = 0; i < 20; ++i) {
        LeatherCow& baby = add<LeatherCow>(Vec3(6.5f, 64.0f, 6.5f));
        baby.setAge(-24000);
        baby.dropAllDeathLoot(3);
        LeatherCow& adult = add<LeatherCow>(Vec3(20.5f, 64.0f, 20.5f));
        adult.dropAllDeathLoot(3);
    }
    for (Entity* item : all(ItemEntity::kType)) {
        EXPECT_GT(item->pos.x, 16.0f) << "dropped by a baby";
        ++adultDrops;
    }
    // Without this check the test would also pass if nobody dropped anything.
    EXPECT_GT(adultDrops, 0);

    struct Case {
        int32_t age;
        int32_t playerHit;
        bool rewarded;
    };
    for (const Case& c : {Case{0, 100, true}, Case{0, 0, false}, Case{-100, 100, false}}) {
        Cow cow(*world.region);
        cow.setAge(c.age);
        cow.lastHurtByPlayerTime = c.playerHit;
        // The reward varies between 1 and 2, so it is drawn repeatedly from the same cow. It takes
        // both an adult and a recent hit by a player to get one.
        for (int32_t i = 0; i < 16; ++i) {
            const int32_t reward = cow.getExperienceReward();
            if (c.rewarded) {
                EXPECT_TRUE(reward == 1 || reward == 2) << reward;
            } else {
                EXPECT_EQ(reward, 0);
            }
        }
    }
}

TEST_F(AnimalTest, MatesAreOtherAnimalsOfTheKindInLove) {
    Cow cow(*world.region);
    Cow other(*world.region);
    Pig pig(*world.region);
    // All three are in love, so each refusal below has one cause: no partner, the cow itself, or
    // another kind.
    cow.inLove = other.inLove = pig.inLove = 10;
    EXPECT_TRUE(cow.canMate(&other));
    EXPECT_FALSE(cow.canMate(nullptr));
    EXPECT_FALSE(cow.canMate(&cow));
    EXPECT_FALSE(cow.canMate(&pig));
    other.inLove = 0;
    EXPECT_FALSE(cow.canMate(&other));
    EXPECT_TRUE(cow.persistent);
    EXPECT_FALSE(cow.shouldDespawn());
}

TEST_F(AnimalTest, GrassIsTheFavouriteStroll) {
    Cow cow(*world.region);
    world.fill({3, 63, 3}, {3, 63, 3}, FullTile(Tile::grass->id, 0));
    // The rating looks at the tile below the given position: the grass is at y 63 and the rated
    // position at y 64. Over stone the rating stays within half a point of 0, so grass wins
    // clearly.
    EXPECT_EQ(cow.rateTargetPosition(TilePos(3, 64, 3)), 10.0f);
    const float elsewhere = cow.rateTargetPosition(TilePos(5, 64, 5));
    EXPECT_GE(elsewhere, -0.5f);
    EXPECT_LE(elsewhere, 0.5f);
}

TEST_F(AnimalTest, LoveIsSavedAsAnInt) {
    Cow cow(*world.region);
    cow.inLove = 321;
    CompoundTag tag;
    cow.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getInt("InLove"), 321);
    Cow loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.inLove, 321);

    // Replaces the int under the same name by a short of the same value. `loaded` still has 321
    // from the first read, so the 0 shows that the field is overwritten and not just left alone.
    tag.putShort("InLove", 321);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.inLove, 0) << "another tag type reads as 0";
}

TEST_F(AnimalTest, TwoAnimalsInLoveMakeABabyThatGrowsUp) {
    Cow& first = add(Vec3(6.5f, 64.0f, 6.5f));
    Cow& second = add(Vec3(7.5f, 64.0f, 6.5f));
    // A decoy: the pig is in love and exactly as near to the first cow as the second cow is, so
    // only its kind rules it out.
    add<Pig>(Vec3(6.5f, 64.0f, 7.5f)).inLove = 600;
    first.inLove = second.inLove = 600;
    effects.clear();

    BreedGoal goal(first);
    EXPECT_EQ(goal.getRequiredControlFlags(), 3);
    // The goal is driven by hand in the order a selector would use. canUse() has to come first,
    // since it looks for the partner that the later calls work with.
    ASSERT_TRUE(goal.canUse());
    goal.start();
    // The cows themselves are not stepped, so their love stays at 600 until the last of these
    // ticks makes the baby.
    for (int32_t i = 0; i < BreedGoal::kLoveTime; ++i) {
        ASSERT_TRUE(goal.canContinueToUse()) << i;
        goal.tick();
    }
    EXPECT_FALSE(goal.canContinueToUse());
    goal.stop();

    EXPECT_EQ(first.getAge(), 6000);
    EXPECT_EQ(second.getAge(), 6000);
    EXPECT_EQ(first.inLove, 0);
    EXPECT_EQ(second.inLove, 0);
    EXPECT_EQ(effects.count(ParticleType::Heart), 7);
    const std::vector<Entity*> cows = all(Cow::kType);
    ASSERT_EQ(cows.size(), 3u);
    Cow* baby = nullptr;
    // The baby is found by elimination: it is the cow that is neither parent.
    for (Entity* entity : cows) {
        if (entity != &first && entity != &second) {
            baby = static_cast<Cow*>(entity);
        }
    }
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->getAge(), -24000);
    EXPECT_TRUE(baby->isBaby());
    EXPECT_EQ(baby->pos.x, first.pos.x);
    // The experience may be split over several orbs, so their values are summed before the range
    // is checked.
    int32_t experience = 0;
    for (Entity* orb : all(ExperienceOrb::kType)) {
        experience += static_cast<ExperienceOrb*>(orb)->getValue();
    }
    EXPECT_GE(experience, 1);
    EXPECT_LE(experience, 6);

    int32_t ticks = 0;
    // Age rises by one a step, so -24000 needs exactly 24000 steps; a baby that grew any slower
    // would still be one at the limit.
    while (baby->isBaby() && ticks < 24000) {
        baby->aiStep();
        ++ticks;
    }
    EXPECT_FALSE(baby->isBaby());
    EXPECT_EQ(baby->getAge(), 0);
}

TEST_F(AnimalTest, ABabyTheLevelRefusesIsNotTouchedAgain) {
    // Parents at the edge of the world: their baby lands where the level has
    // no chunk.
    ChunkNeighborhood edge({.radius = 0});
    // Its babies belong to the other level, which has just chunk 0. The parents stand at x 20.5,
    // in chunk 1, so that level has no place for a baby put beside them.
    struct EdgeCow : Cow {
        EdgeCow(TileSource& region, TileSource& elsewhere) : Cow(region), elsewhere(elsewhere) {}
        std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Cow>(elsewhere); }
        TileSource& elsewhere;
    };
    auto made = std::make_unique<EdgeCow>(*world.region, *edge.region);
    made->setPos(Vec3(20.5f, 64.0f, 6.5f));
    EdgeCow& first = *made;
    ASSERT_TRUE(world.level.addEntity(std::move(made)));
    Cow& second = add(Vec3(21.5f, 64.0f, 6.5f));
    first.inLove = second.inLove = 600;
    BreedGoal goal(first);
    ASSERT_TRUE(goal.canUse());
    for (int32_t i = 0; i < BreedGoal::kLoveTime; ++i) {
        goal.tick();
    }
    // The parents pay the cooldown even though the baby was refused. The level was given ownership
    // of the baby, so after a refusal the goal has nothing valid left to touch.
    EXPECT_EQ(first.getAge(), 6000);
    EXPECT_EQ(all(Cow::kType).size(), 2u) << "the refused baby is gone";
}
