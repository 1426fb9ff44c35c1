/*
 * Checks how zombies are built, spawned, mounted on chickens, burnt by the sun, saved, sized,
 * rewarded and armed. Chance is handled in two ways: a seed is picked whose draws give the wanted
 * case, or many rolls are made and the rates compared within a tolerance. Some zombies are added
 * to the world, where the region can find them; others are plain locals that know the region but
 * are not in it. A local that may have mounted something has to get off before it is destroyed.
 */
#include "world/entity/monster/Zombie.h"

#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "support/MonsterWorld.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/monster/ZombieVillager.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Goals = std::vector<std::pair<int32_t, std::string>>;

class ZombieTest : public testing::Test {
protected:
    // Column 8 of the 16 by 16 that sunny() lights, so a mob here stands well inside the lit area.
    static constexpr float kX = 8.5f;
    static constexpr float kZ = 8.5f;

    template <typename T = Zombie>
    T& spawn(const Vec3& at = Vec3(kX, GoalWorld::kFeet, kZ)) {
        return world.add<T>(at);
    }
    // Sunlight over the zombie's column and a clear day.
    void sunny() {
        world.skyLight({0, 64, 0}, {15, 70, 15}, 15);
        world.setDay(true);
    }
    float speed(Mob& mob) { return mob.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(); }

    MonsterWorld world;
};

} // namespace

TEST_F(ZombieTest, AZombieIsMadeWithItsGoalsAttributesAndSize) {
    Zombie& zombie = spawn();
    EXPECT_EQ(MonsterWorld::goals(*zombie.goalSelector), (Goals{{0, "Float"},
                                                                {1, "BreakDoor"},
                                                                {2, "MeleeAttack"},
                                                                {4, "MoveTowardsRestriction"},
                                                                {6, "RandomStroll"},
                                                                {7, "LookAtPlayer"},
                                                                {7, "RandomLookAround"}}));
    EXPECT_TRUE(zombie.getNavigation().canOpenDoors) << "the door goal needs it";
    EXPECT_TRUE(zombie.targetSelector->getEntries().empty()) << "target goals come with postInit";
    EXPECT_EQ(zombie.getMaxHealth(), 20.0f);
    EXPECT_EQ(zombie.getHealth(), 20.0f);
    EXPECT_FLOAT_EQ(speed(zombie), 0.23f);
    EXPECT_EQ(zombie.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 3.0f);
    EXPECT_EQ(zombie.getAttribute(SharedAttributes::followRange).getCurrentValue(), 35.0f);
    // The value differs from zombie to zombie, so only its range of 0 to 0.1 can be checked.
    const float reinforcements = zombie.getAttribute(SharedAttributes::spawnReinforcements).getCurrentValue();
    EXPECT_GE(reinforcements, 0.0f);
    EXPECT_LE(reinforcements, 0.1f);
    EXPECT_EQ(zombie.bbWidth, 0.6f);
    EXPECT_EQ(zombie.bbHeight, 1.8f);
    EXPECT_EQ(zombie.rendererId, 14);
    EXPECT_EQ(zombie.getTexture(), "mob/zombie.png");
    EXPECT_TRUE(zombie.isUndead());

    // Unlike the zombie added directly above, one from the factory already has its target goals,
    // so the factory must have run the step that adds them.
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(Zombie::kType, *world.region, Vec3(kX, 64.0f, kZ), Vec2());
    ASSERT_NE(dynamic_cast<Zombie*>(made.get()), nullptr);
    EXPECT_EQ(MonsterWorld::goals(*made->targetSelector),
              (Goals{{1, "HurtByTarget"}, {2, "NearestAttackableTarget"}, {2, "NearestAttackableTarget"}}));
}

TEST_F(ZombieTest, FinalizeSpawnMakesFewBabiesAndGivesTheSpawnBonuses) {
    int32_t babies = 0;
    int32_t longSighted = 0;
    const int32_t spawns = 2000;
    // The seeds are fixed, so the rates counted below come out the same on each run.
    for (uint32_t seed = 1; seed <= static_cast<uint32_t>(spawns); ++seed) {
        Zombie zombie(*world.region);
        zombie.setPos(Vec3(kX, GoalWorld::kFeet, kZ));
        zombie.random = Random(seed);
        zombie.finalizeSpawn();
        const float follow = zombie.getAttribute(SharedAttributes::followRange).getCurrentValue();
        // The base of 35 means no bonus. A bonus adds 1 to 1.5 times the base: 35 + 35 = 70 at the
        // low end and 35 + 52.5 = 87.5 at the high end.
        if (follow != 35.0f) {
            ++longSighted;
            EXPECT_GT(follow, 70.0f);
            EXPECT_LE(follow, 87.5f);
        }
        const float knockback = zombie.getAttribute(SharedAttributes::knockbackResistance).getCurrentValue();
        EXPECT_GE(knockback, 0.0f);
        EXPECT_LE(knockback, 0.05f);
        if (zombie.isBaby()) {
            ++babies;
            // Half the adult box of 0.6 by 1.8. The speed goes up by half instead: 0.23 * 1.5 =
            // 0.345.
            EXPECT_FLOAT_EQ(zombie.bbWidth, 0.3f);
            EXPECT_FLOAT_EQ(zombie.bbHeight, 0.9f);
            EXPECT_FLOAT_EQ(speed(zombie), 0.345f);
        } else {
            EXPECT_FLOAT_EQ(speed(zombie), 0.23f);
        }
        // A baby may sit on a chicken that lives on in the level, while this zombie is destroyed
        // at the end of the round. Getting off first keeps the chicken from holding a dead rider.
        zombie.stopRiding(false);
    }
    // Of 2000 zombies about 100 should be babies, with 70 to 130 accepted, and about 667 should
    // see far, give or take 80.
    EXPECT_NEAR(static_cast<float>(babies) / spawns, 0.05f, 0.015f);
    EXPECT_NEAR(static_cast<float>(longSighted) / spawns, 1.0f / 3.0f, 0.04f);
}

TEST_F(ZombieTest, ABabyJockeyReusesANearChickenOrBringsItsOwn) {
    // The first float makes a baby and the second a jockey, and && draws the second only once the
    // first has passed. Some 0.05 * 0.08 = 0.4 % of seeds qualify. The test relies on
    // finalizeSpawn() taking these two draws first, in this order.
    const uint32_t jockeySeed =
        MonsterWorld::seedWhere([](Random& r) { return r.nextFloat() < 0.05f && r.nextFloat() < 0.08f; });

    // A chicken within 10 blocks is taken.
    Chicken& near = world.add<Chicken>(Vec3(kX + 6.0f, GoalWorld::kFeet, kZ));
    Zombie& rider = spawn();
    // Replaced after construction, which may draw numbers of its own, and right before the call
    // that has to start at the first draw.
    rider.random = Random(jockeySeed);
    rider.finalizeSpawn();
    EXPECT_TRUE(rider.isBaby());
    EXPECT_EQ(rider.riding, &near);
    EXPECT_TRUE(near.isChickenJockey);
    rider.stopRiding(false);

    // None near: a new one is made, marked and ridden.
    const AABB everywhere(-15, 0, -15, 30, 128, 30);
    // Counted before the second zombie spawns, so that the later count shows exactly one chicken
    // more.
    const size_t before = world.region->getEntitiesOfType(Chicken::kType, everywhere, nullptr).size();
    // This zombie stands 27 blocks along x from the first chicken, which is free again but out of
    // the 10-block reach.
    Zombie& far = spawn(Vec3(-12.5f, GoalWorld::kFeet, -12.5f));
    far.random = Random(jockeySeed);
    far.finalizeSpawn();
    auto* mount = dynamic_cast<Chicken*>(far.riding);
    ASSERT_NE(mount, nullptr);
    EXPECT_NE(mount, &near);
    EXPECT_TRUE(mount->isChickenJockey);
    EXPECT_TRUE(mount->added) << "in the level";
    EXPECT_EQ(world.region->getEntitiesOfType(Chicken::kType, everywhere, nullptr).size(), before + 1);
    far.stopRiding(false);

    // A chicken the level refuses (no chunk there) is gone: the zombie stays
    // on foot.
    Zombie stray(*world.region);
    stray.setPos(Vec3(100.5f, GoalWorld::kFeet, 100.5f));
    stray.random = Random(jockeySeed);
    stray.finalizeSpawn();
    // Being a baby is settled before the mount, so a refused chicken does not undo it.
    EXPECT_TRUE(stray.isBaby());
    EXPECT_EQ(stray.riding, nullptr);

    // Never a zombie villager.
    ZombieVillager& villager = spawn<ZombieVillager>();
    villager.random = Random(jockeySeed);
    villager.finalizeSpawn();
    EXPECT_TRUE(villager.isBaby());
    EXPECT_EQ(villager.riding, nullptr);
}

TEST_F(ZombieTest, TheSunBurnsAZombieEverySecondStepUnlessItIsShieldedOrABaby) {
    struct Case {
        const char* name;
        bool day, roof, helmet, baby;
        bool burns;
    };
    // Each row after the first changes a single condition, so a failure points at that condition.
    for (const Case& c : {Case{"open sky by day", true, false, false, false, true},
                          Case{"night", false, false, false, false, false},
                          Case{"under a roof", true, true, false, false, false},
                          Case{"a leather cap", true, false, true, false, false},
                          Case{"a baby", true, false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        world.fill({0, 67, 0}, {15, 67, 15}, FullTile(c.roof ? Tile::stone->id : 0, 0));
        // Light is written after the roof, so the place is bright even beneath the stone: the
        // covered sky has to save the zombie there, not darkness. The line after this one turns
        // the day off again for the night row.
        sunny();
        world.setDay(c.day);
        Zombie& zombie = spawn();
        if (c.helmet) {
            ItemInstance cap(298, 1, 40); // worn
            zombie.setArmor(0, &cap);
        }
        zombie.setBaby(c.baby);
        zombie.aiStep();
        EXPECT_EQ(zombie.isOnFire(), c.burns) << "the first step checks";
        if (c.burns) {
            // Only aiStep() has run, so the full count is still there: 8 * 20 ticks = 160.
            EXPECT_EQ(zombie.fireTicks, 160) << "8 seconds";
            // Put out by hand, so that a step which sets fire again can be told from one which
            // does not.
            zombie.fireTicks = 0;
            zombie.aiStep();
            EXPECT_FALSE(zombie.isOnFire()) << "the second step does not";
            zombie.aiStep();
            EXPECT_TRUE(zombie.isOnFire());
        }
        // The next row spawns at the same spot, so this zombie makes room.
        zombie.remove();
    }
}

TEST_F(ZombieTest, BabiesAreSavedAsSuchAndAdultsWriteNoKey) {
    Zombie& adult = spawn();
    CompoundTag adultTag;
    adult.addAdditionalSaveData(adultTag);
    EXPECT_FALSE(adultTag.contains("IsBaby"));

    Zombie& baby = spawn();
    baby.setBaby(true);
    CompoundTag babyTag;
    // save() writes the whole entity, which loadEntity() needs to rebuild it, while
    // addAdditionalSaveData() above wrote just the extra keys.
    ASSERT_TRUE(baby.save(babyTag));
    EXPECT_EQ(babyTag.getByte("IsBaby"), 1);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&babyTag, *world.region);
    auto* back = dynamic_cast<Zombie*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isBaby());
    // The height shows that loading the flag shrinks the box as well.
    EXPECT_FLOAT_EQ(back->bbHeight, 0.9f);

    CompoundTag wrongType;
    wrongType.putInt("IsBaby", 1);
    Zombie other(*world.region);
    other.readAdditionalSaveData(wrongType);
    EXPECT_FALSE(other.isBaby()) << "only a byte counts";
}

TEST_F(ZombieTest, ASizeSetLaterOnlyChangesWhatBabiesHalve) {
    Zombie zombie(*world.region);
    // The size is remembered although an adult's box ignores it. Turning into a baby then halves
    // it, 1.0 by 3.0 becoming 0.5 by 1.5.
    zombie.setSize(1.0f, 3.0f);
    EXPECT_EQ(zombie.bbWidth, 0.6f) << "an adult keeps its box";
    zombie.setBaby(true);
    EXPECT_FLOAT_EQ(zombie.bbWidth, 0.5f);
    EXPECT_FLOAT_EQ(zombie.bbHeight, 1.5f);
}

TEST_F(ZombieTest, DropsExperienceAndArmour) {
    auto& zombie = world.add<DropRecorder<Zombie>>(Vec3(kX, GoalWorld::kFeet, kZ));
    EXPECT_EQ(zombie.getDeathLoot(), 367);
    for (int32_t i = 0; i < 300; ++i) {
        zombie.dropRareDeathLoot();
    }
    // Three equally likely items over 300 calls give about 100 each. The spread of one count is
    // about 8, so 30 leaves wide room.
    for (const int32_t id : {265, 391, 392}) {
        EXPECT_NEAR(zombie.count(id), 100, 30) << id;
    }
    EXPECT_EQ(zombie.drops.size(), 300u);

    EXPECT_EQ(zombie.getExperienceReward(), 0) << "no player hit";
    zombie.lastHurtByPlayerTime = 100;
    EXPECT_EQ(zombie.getExperienceReward(), 5);
    EXPECT_EQ(zombie.getArmorValue(), 2);
    ItemInstance helmet(*Item::items[310], 1, 0);
    ItemInstance chest(*Item::items[311], 1, 0);
    zombie.setArmor(0, &helmet);
    zombie.setArmor(1, &chest);
    // Two worn pieces add 2 or 4 to the base of 5, never 3, so 8 must not turn up. The reward is
    // drawn anew on each call, hence the repeats.
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t reward = zombie.getExperienceReward();
        EXPECT_TRUE(reward == 7 || reward == 9) << reward;
    }
    zombie.setBaby(true);
    // A baby's base is 12 instead of 5, and the two pieces still add 2 or 4: 14 or 16.
    const int32_t babyReward = zombie.getExperienceReward();
    EXPECT_TRUE(babyReward == 14 || babyReward == 16) << babyReward;
    ItemInstance legs(*Item::items[312], 1, 0);
    ItemInstance boots(*Item::items[313], 1, 0);
    zombie.setArmor(2, &legs);
    zombie.setArmor(3, &boots);
    EXPECT_EQ(zombie.getArmorValue(), 20) << "diamond armour and 2 more, capped";
}

TEST_F(ZombieTest, SpawnWeaponsAreRareAndCommonerOnHard) {
    auto run = [&](int32_t difficulty) {
        world.level.difficulty = difficulty;
        int32_t swords = 0;
        int32_t shovels = 0;
        for (uint32_t seed = 1; seed <= 6000; ++seed) {
            Zombie zombie(*world.region);
            zombie.random = Random(seed);
            zombie.equipForSpawn();
            const ItemInstance* held = zombie.getCarriedItem();
            // The conditional binds looser than &&, so an empty hand, which gives a null pointer,
            // adds 0 and getId() is not called.
            swords += held != nullptr && held->getId() == 267 ? 1 : 0;
            shovels += held != nullptr && held->getId() == 256 ? 1 : 0;
        }
        return std::make_pair(swords, shovels);
    };
    const auto [hardSwords, hardShovels] = run(3);
    // Of 6000 zombies 5 % is 300, about 100 of them with the sword. On normal the expected total
    // falls to 60.
    EXPECT_NEAR(hardSwords + hardShovels, 300, 60) << "5 %";
    EXPECT_NEAR(static_cast<float>(hardSwords) / static_cast<float>(hardSwords + hardShovels), 1.0f / 3.0f,
                0.1f);
    const auto [normalSwords, normalShovels] = run(2);
    EXPECT_NEAR(normalSwords + normalShovels, 60, 25) << "1 %";
}
