/*
 * Checks what sets the pig zombie apart from the zombie: it is calm until one of its kind is hit,
 * and anger then decides whether it hunts players. Tests place mobs through the fixture, call
 * hurt, tick or checkSpawnRules by hand, and read the anger, the target ids and the sounds the
 * world has recorded. The rest covers its spawn rules, its drops and how anger passes through
 * saved data.
 */
#include "world/entity/monster/PigZombie.h"

#include "nbt/CompoundTag.h"
#include "support/MonsterWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Goals = std::vector<std::pair<int32_t, std::string>>;

class PigZombieTest : public testing::Test {
protected:
    static constexpr float kX = 8.5f;
    static constexpr float kZ = 8.5f;

    // Moves the mob along x only, so the distance between two spawned mobs is the difference of
    // their dx values.
    PigZombie& spawn(float dx = 0.0f) {
        PigZombie& made = world.add<PigZombie>(Vec3(kX + dx, GoalWorld::kFeet, kZ));
        made.postInit();
        return made;
    }
    // Counts over the whole test so far, so a second growl would show up as 2 instead of replacing
    // the first.
    int32_t growls() const {
        const std::vector<std::string> names = world.effects.soundNames();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), "mob.zombiepig.zpigangry"));
    }

    MonsterWorld world;
};

} // namespace

TEST_F(PigZombieTest, APigZombieIsAFireImmuneZombieWithAGoldSwordAndItsOwnTargets) {
    world.level.difficulty = 2;
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(PigZombie::kType, *world.region, Vec3(kX, 64.0f, kZ), Vec2());
    auto* pigZombie = dynamic_cast<PigZombie*>(made.get());
    ASSERT_NE(pigZombie, nullptr);
    EXPECT_TRUE(pigZombie->fireImmune);
    EXPECT_EQ(pigZombie->rendererId, 15);
    EXPECT_EQ(pigZombie->getTexture(), "mob/pigzombie.png");
    ASSERT_NE(pigZombie->getCarriedItem(), nullptr);
    EXPECT_EQ(pigZombie->getCarriedItem()->getId(), 283);
    EXPECT_EQ(pigZombie->getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 5.0f);
    EXPECT_EQ(pigZombie->getAttribute(SharedAttributes::spawnReinforcements).getCurrentValue(), 0.0f);
    // The target goals are compared by priority and name, since here the zombie's own list must be
    // gone, while for the other goals only the number is checked.
    EXPECT_EQ(MonsterWorld::goals(*pigZombie->targetSelector),
              (Goals{{1, "HurtByTarget"}, {2, "NearestAttackableTarget"}}))
        << "not the zombie's";
    EXPECT_EQ(MonsterWorld::goals(*pigZombie->goalSelector).size(), 7u) << "the zombie's goals stay";
    EXPECT_FALSE(pigZombie->isAngry());
}

TEST_F(PigZombieTest, AHitAngersEveryPigZombieWithinTwelve) {
    // Around the mob that is hit, near stands 10 blocks away, inside the range of 12, and far
    // stands 14 away, outside it.
    PigZombie& hit = spawn();
    PigZombie& near = spawn(10.0f);
    PigZombie& far = spawn(-14.0f);
    TestPlayer& player = world.addPlayer(Vec3(kX, GoalWorld::kFeet, kZ + 2.0f));
    // Becoming angry takes two draws, first the anger and then the delay of the growl. The seed is
    // picked so that the first is not 0, which would leave the mob calm, and the second is above
    // 2, so that there are silent ticks to check. The order of the draws matters.
    const uint32_t angrySeed = MonsterWorld::seedWhere([](Random& r) {
        const uint32_t anger = r._genRandInt32() % 400u;
        return anger != 0 && r._genRandInt32() % 40u > 2;
    });
    near.random = Random(angrySeed);

    EXPECT_TRUE(hit.hurt(EntityDamageSource(EntityDamageSource::kCauseMagic), 1));
    EXPECT_FALSE(near.isAngry()) << "no attacker, no anger";

    // Ends the protection left by the magic hit, so that the second hit lands straight away.
    hit.invulnerableTime = 0;
    EXPECT_TRUE(hit.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, player), 1));
    EXPECT_TRUE(near.isAngry());
    EXPECT_EQ(near.attackTarget, player.uniqueId);
    // The mob nearby was never touched, yet it takes over both the target and the memory of who
    // struck.
    EXPECT_EQ(near.getLastHurtByMob(), &player);
    EXPECT_FALSE(far.isAngry());
    EXPECT_FALSE(hit.isAngry()) << "its revenge goal turns it";
    EXPECT_EQ(hit.attackTarget, player.uniqueId);

    // One growl, angrySoundDelay ticks later.
    const int32_t delay = near.angrySoundDelay;
    ASSERT_GT(delay, 2);
    // Stops one tick short: with a delay of 5, four ticks stay silent and the fifth growls.
    for (int32_t i = 1; i < delay; ++i) {
        near.tick();
    }
    EXPECT_EQ(growls(), 0);
    near.tick();
    EXPECT_EQ(growls(), 1);
    for (int32_t i = 0; i < 50; ++i) {
        near.tick();
    }
    EXPECT_EQ(growls(), 1);
    // Zero is the idle state and not a countdown that has just run out, so a tick must not set off
    // another growl.
    near.angrySoundDelay = 0;
    near.tick();
    EXPECT_EQ(growls(), 1) << "a delay of 0 never growls";
}

TEST_F(PigZombieTest, OnlyAnAngryPigZombieTakesAPlayerAsItsTarget) {
    PigZombie& pigZombie = spawn();
    TestPlayer& player = world.addPlayer(Vec3(kX + 1.0f, GoalWorld::kFeet, kZ));
    // The goal is built and asked directly, without a selector or ticks. The player stays where it
    // is, so anger is the only thing that changes between the two answers.
    PigZombie::PigZombieAngerTargetGoal goal(pigZombie);
    EXPECT_FALSE(goal.canUse()) << "calm, with a player next to it";
    pigZombie.anger = 400;
    EXPECT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getRequiredControlFlags(), Goal::kFlagMove);
    (void)player;
}

TEST_F(PigZombieTest, ItSpawnsInAnyLightButNotOnPeacefulNorInsideSomething) {
    // Not in the level yet, as the natural spawning asks.
    PigZombie pigZombie(*world.region);
    pigZombie.setPos(Vec3(kX, GoalWorld::kFeet, kZ));
    // Full sky light by day makes sure that darkness cannot be the reason the later checks pass.
    world.skyLight({0, 64, 0}, {15, 66, 15}, 15);
    world.setDay(true);
    world.level.difficulty = 0;
    EXPECT_FALSE(pigZombie.checkSpawnRules());
    world.level.difficulty = 1;
    EXPECT_TRUE(pigZombie.checkSpawnRules()) << "in daylight";
    // Only 0.2 blocks away, so the two boxes overlap.
    PigZombie& other = spawn(0.2f);
    EXPECT_FALSE(pigZombie.checkSpawnRules()) << "inside another entity";
    other.remove();
    // Taken well away from the spot as well as removed, so that its box cannot block the next
    // check.
    other.setPos(Vec3(-12.5f, GoalWorld::kFeet, -12.5f));
    EXPECT_TRUE(pigZombie.checkSpawnRules());
    // A single stone one block above the feet, level with the upper part of the mob's box.
    world.fill({8, 65, 8}, {8, 65, 8}, FullTile(Tile::stone->id, 0));
    EXPECT_FALSE(pigZombie.checkSpawnRules()) << "inside a tile";
}

TEST_F(PigZombieTest, BesideTheEdgeOfTheLoadedChunksItSpawnsAsInTheMiddle) {
    world.level.difficulty = 1;
    PigZombie pigZombie(*world.region);
    // Chunks -1..1 cover x and z from -16 to 31.
    for (const Vec3& at : {Vec3(kX, GoalWorld::kFeet, kZ), Vec3(31.5f, GoalWorld::kFeet, kZ),
                           Vec3(-15.5f, GoalWorld::kFeet, -15.5f)}) {
        pigZombie.setPos(at);
        EXPECT_TRUE(pigZombie.checkSpawnRules()) << at.x << ", " << at.z;
    }
    // The loaded chunks end at x = 32. At 31.5 the box still fits before that edge, and 0.4
    // further on it crosses it.
    pigZombie.setPos(Vec3(31.9f, GoalWorld::kFeet, kZ));
    EXPECT_FALSE(pigZombie.checkSpawnRules()) << "its box reaches into a missing chunk";
}

TEST_F(PigZombieTest, DropsFleshAndNuggetsAndSurvivesLootingMinusOne) {
    auto& pigZombie = world.add<DropRecorder<PigZombie>>(Vec3(kX, GoalWorld::kFeet, kZ));
    EXPECT_EQ(pigZombie.getDeathLoot(), 0);
    int32_t mostFlesh = 0;
    int32_t mostNuggets = 0;
    // Clearing the list each round makes the counts per death, and 200 rounds give the largest
    // roll plenty of chances to appear.
    for (int32_t i = 0; i < 200; ++i) {
        pigZombie.drops.clear();
        pigZombie.dropDeathLoot(0);
        mostFlesh = std::max(mostFlesh, pigZombie.count(367));
        mostNuggets = std::max(mostNuggets, pigZombie.count(371));
    }
    EXPECT_EQ(mostFlesh, 1);
    EXPECT_EQ(mostNuggets, 1);
    pigZombie.drops.clear();
    // The flesh count is a draw modulo looting + 2: looting 0 gives modulo 2, so 0 or 1, while -1
    // gives modulo 1, which is always 0. One step lower would divide by zero.
    pigZombie.dropDeathLoot(-1);
    EXPECT_EQ(pigZombie.count(367), 0) << "r mod 1";
    pigZombie.drops.clear();
    pigZombie.dropRareDeathLoot();
    ASSERT_EQ(pigZombie.drops.size(), 1u);
    EXPECT_EQ(pigZombie.drops[0].id, 266);

    // The reward stays 0 without a recent hit by a player, so the timer is set first.
    pigZombie.lastHurtByPlayerTime = 100;
    EXPECT_EQ(pigZombie.getExperienceReward(), 5);
    pigZombie.setBaby(true);
    EXPECT_EQ(pigZombie.getExperienceReward(), 12);
}

TEST_F(PigZombieTest, AngerSurvivesSavingAndLoading) {
    struct Case {
        int32_t anger;
        int16_t saved;
    };
    // Anger is an int but is saved as a short, so larger values are capped at 32767. Plain
    // narrowing would turn 32800 into -32736, and the loaded mob would be calm.
    for (const Case& c : {Case{0, 0}, Case{400, 400}, Case{159600, 32767}, Case{32800, 32767}}) {
        SCOPED_TRACE(c.anger);
        PigZombie pigZombie(*world.region);
        pigZombie.anger = c.anger;
        CompoundTag tag;
        pigZombie.addAdditionalSaveData(tag);
        EXPECT_EQ(tag.getShort("Anger"), c.saved);
        PigZombie loaded(*world.region);
        loaded.readAdditionalSaveData(tag);
        // Asks only whether the mob is angry, because the cap loses the exact amount of large
        // values.
        EXPECT_EQ(loaded.isAngry(), c.anger > 0);
    }
    CompoundTag wrong;
    // The right key with the wrong tag type, which must read as if no anger had been saved.
    wrong.putInt("Anger", 5);
    PigZombie loaded(*world.region);
    loaded.readAdditionalSaveData(wrong);
    EXPECT_EQ(loaded.anger, 0) << "only a short counts";
}
