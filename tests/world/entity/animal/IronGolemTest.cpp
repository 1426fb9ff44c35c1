/*
 * Checks the iron golem's stats, village restriction, attack, choice of targets, timed counters,
 * saved flag and death loot. Each test gets a fresh fixture holding a small world, a set of
 * villages and a recording packet sender. Golems are driven by direct calls such as
 * customServerAiStep or doHurtTarget, then judged by their fields and by the sounds, packets and
 * item entities left behind. Those records pile up during a test, so repeated actions either clear
 * them first or compare counts before and after. Random results are checked by bounds over many
 * rounds.
 */
#include "world/entity/animal/IronGolem.h"
#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedVillages.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/village/Village.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plain GoalMob objects are given these ids, so canAttack and push are tested on the type id and
// not on a real creeper or ghast class.
constexpr EntityType kMonster = 0xB70;
constexpr EntityType kCreeper = 0xB21;
constexpr EntityType kGhast = 0xB29;

class IronGolemTest : public testing::Test {
protected:
    IronGolemTest() {
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
        // Entity events go to the dimension's players.
        world.addPlayer(Vec3(-12.5f, GoalWorld::kFeet, -12.5f), "watcher", 9);
    }
    bool heard(const std::string& name) {
        // Kept in a local so that begin and end belong to the same vector.
        const std::vector<std::string> names = world.effects.soundNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The world keeps the golem and the caller gets a reference, so a test that spawns several
    // removes each one when its round ends.
    IronGolem& golem(const Vec3& at = Vec3(0.5f, GoalWorld::kFeet, 0.5f)) {
        IronGolem& made = world.add<IronGolem>(at);
        made.postInit();
        return made;
    }
    // One village centred on (8, 64, 8) with one door and this radius.
    void village(int radius) { villages.one(TilePos(8, 64, 8), radius); }
    // Item ids to counts of the item entities in the level.
    std::map<int, int> drops() {
        // Sums stack sizes, not entities: two stacks of 2 and 1 with the same id give 3. Removed
        // items are skipped even while they are still listed in their chunk.
        std::map<int, int> found;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == ItemEntity::kType && !entity->removed) {
                    const auto& item = static_cast<const ItemEntity&>(*entity).item;
                    found[item.getId()] += item.count;
                }
            }
        }
        return found;
    }
    // Unlike drops(), this also counts entities already marked removed, so a result of 0 means
    // that none is listed in a chunk at all.
    int count(EntityType type) {
        int n = 0;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                n += entity->getEntityTypeId() == type ? 1 : 0;
            }
        }
        return n;
    }
    // Event codes in the order they were sent, for whichever entity; clear sender.sent first to
    // see those of one action.
    std::vector<int> entityEvents() {
        std::vector<int> events;
        for (const RecordingPacketSender::Sent* sent : sender.of<EntityEventPacket>()) {
            events.push_back(sent->as<EntityEventPacket>()->event);
        }
        return events;
    }

    GoalWorld world;
    // Built from world.level, so it has to stay declared after world.
    ScopedVillages villages{world.level};
    RecordingPacketSender sender;
};

} // namespace

TEST_F(IronGolemTest, TheFactoryMakesAGuardOfAHundredHealthThatNeitherFallsHurtNorDespawns) {
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(IronGolem::kType, *world.region, Vec3(0.5f, 64.0f, 0.5f), Vec2());
    ASSERT_NE(dynamic_cast<IronGolem*>(made.get()), nullptr);
    auto& iron = static_cast<IronGolem&>(*made);
    EXPECT_EQ(iron.getHealth(), 100.0f);
    EXPECT_EQ(iron.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.25f);
    EXPECT_EQ(iron.rendererId, 42);
    EXPECT_EQ(iron.getTexture(), "mob/iron_golem.png");
    EXPECT_FLOAT_EQ(iron.bbWidth, 1.4f);
    EXPECT_FLOAT_EQ(iron.bbHeight, 2.9f);
    EXPECT_FLOAT_EQ(iron.getShadowRadius(), 0.7f);
    EXPECT_FALSE(iron.removeWhenFarAway());
    EXPECT_STREQ(iron.getAmbientSound(), "none");
    EXPECT_EQ(iron.getAmbientSoundInterval(), 120);
    EXPECT_FALSE(iron.isPlayerCreated());
    iron.causeFallDamage(60.0f);
    EXPECT_EQ(iron.getHealth(), 100.0f);

    // Compares the priorities in stored order, so a goal that is missing, doubled or out of order
    // fails the test.
    std::vector<int> goals;
    for (const PrioritizedGoalList::Entry& entry : iron.goalSelector->getEntries()) {
        goals.push_back(entry.priority);
    }
    EXPECT_EQ(goals, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(iron.targetSelector->getEntries().size(), 3u);
}

TEST_F(IronGolemTest, ItKeepsWithinSixTenthsOfItsVillageAndNeverDrowns) {
    IronGolem& iron = golem();
    village(32);
    iron.airSupply = 5;
    iron.customServerAiStep();
    EXPECT_EQ(iron.airSupply, 300);
    ASSERT_NE(iron.village.lock(), nullptr);
    EXPECT_EQ(iron.restrictCenter, TilePos(8, 64, 8));
    EXPECT_EQ(iron.restrictRadius, 19.0f) << "(int)(32 * 0.6)";
    // The look for a village sets the wait until the next one, a value from 70 to 119 steps.
    EXPECT_GE(iron.villageCheckTimer, 70);
    EXPECT_LE(iron.villageCheckTimer, 119);

    // The village goes; the restriction stays until the next look.
    villages.replace(std::make_unique<Villages>(world.level));
    EXPECT_EQ(iron.village.lock(), nullptr) << "held weakly";
    iron.customServerAiStep();
    EXPECT_EQ(iron.restrictRadius, 19.0f);
    // With 1 left, the next step reaches the village check; it finds no village and lifts the
    // restriction that the step before had left alone.
    iron.villageCheckTimer = 1;
    iron.customServerAiStep();
    EXPECT_FALSE(iron.hasRestriction());

    village(40);
    // The golem is 192.5 blocks from the centre along x, while the reach is 32 + 40 = 72.
    iron.setPos(Vec3(200.5f, GoalWorld::kFeet, 0.5f));
    iron.villageCheckTimer = 0;
    iron.customServerAiStep();
    EXPECT_FALSE(iron.hasRestriction()) << "farther than 32 plus the radius";
}

TEST_F(IronGolemTest, AHitDeals7To21AndThrowsTheVictimUpAndTheSoundPlaysEvenWhenRefused) {
    IronGolem& iron = golem();
    // Start values outside the possible damage, so the first hit replaces both.
    int low = 100;
    int high = 0;
    for (int i = 0; i < 60; ++i) {
        GoalMob& victim = world.add(Vec3(2.5f, GoalWorld::kFeet, 0.5f), kMonster);
        // Has to come before postInit for the victim to start with 50 health, which the damage sum
        // below takes for granted. 50 also outlasts the hardest hit of 21.
        victim.getAttribute(SharedAttributes::health).setMaxValue(50.0f);
        victim.postInit();
        victim.motion = Vec3();
        world.effects.clear();
        // Without this, front() below would return an event from an earlier round.
        sender.sent.clear();
        ASSERT_TRUE(iron.doHurtTarget(victim));
        const int dealt = 50 - victim.getWholeHealth();
        low = std::min(low, dealt);
        high = std::max(high, dealt);
        EXPECT_GT(victim.motion.y, 0.3f) << "0.4 up, less any knockback halving";
        EXPECT_EQ(iron.attackAnimTicks, 10);
        ASSERT_FALSE(entityEvents().empty());
        EXPECT_EQ(entityEvents().front(), 4) << "then the victim's hurt event";
        EXPECT_TRUE(heard("mob.irongolem.throw"));

        // Within the victim's window a smaller hit does not count.
        victim.lastHurt = 100;
        victim.motion = Vec3();
        world.effects.clear();
        EXPECT_FALSE(iron.doHurtTarget(victim));
        EXPECT_EQ(victim.motion.y, 0.0f);
        EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"mob.irongolem.throw"});
        victim.remove();
    }
    EXPECT_GE(low, 7);
    EXPECT_LE(high, 21);
    // At least one of the 60 hits must deal 7 to 9 and at least one 19 to 21, so a fixed or narrow
    // damage fails.
    EXPECT_LT(low, 10) << "the draws spread";
    EXPECT_GT(high, 18);
}

TEST_F(IronGolemTest, ItNeverAttacksCreepersOrGhastsNorPlayersOnceBuiltByOne) {
    IronGolem& iron = golem();
    TestPlayer& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& creeper = world.add(Vec3(2.5f, GoalWorld::kFeet, 2.5f), kCreeper);
    GoalMob& ghast = world.add(Vec3(2.5f, GoalWorld::kFeet, 4.5f), kGhast);
    GoalMob& monster = world.add(Vec3(2.5f, GoalWorld::kFeet, 6.5f), kMonster);
    EXPECT_FALSE(iron.canAttack(&creeper));
    EXPECT_FALSE(iron.canAttack(&ghast));
    EXPECT_FALSE(iron.canAttack(nullptr));
    EXPECT_TRUE(iron.canAttack(&monster));
    EXPECT_TRUE(iron.canAttack(&player));
    // The same goal object is asked before and after the flag is set, with the same attacker
    // remembered, so only the flag can turn its answer from true to false.
    HurtByTargetGoal revenge(iron, false);
    iron.setLastHurtByMob(&player);
    EXPECT_TRUE(revenge.canUse());
    iron.setPlayerCreated(true);
    EXPECT_FALSE(iron.canAttack(&player));
    EXPECT_FALSE(revenge.canUse()) << "not even a player that hit it";
    EXPECT_TRUE(iron.canAttack(&monster));

    // A bump makes a monster the target one time in 20; a creeper never.
    int taken = 0;
    for (int i = 0; i < 400; ++i) {
        // Cleared each round, or a monster taken once would be counted in every later round.
        iron.setTarget(nullptr);
        iron.push(creeper);
        EXPECT_EQ(iron.getTarget(), nullptr);
        iron.push(monster);
        taken += iron.getTarget() == &monster ? 1 : 0;
    }
    // One in 20 over 400 bumps gives about 20; the bounds of 6 to 44 leave wide room for chance.
    EXPECT_GT(taken, 5);
    EXPECT_LT(taken, 45);
}

TEST_F(IronGolemTest, TheFlowerAndAttackEventsSetTheirCountersWhichRunDown) {
    IronGolem& iron = golem();
    iron.handleEntityEvent(19);
    EXPECT_EQ(iron.flowerOfferTicks, 400);
    iron.aiStep();
    EXPECT_EQ(iron.flowerOfferTicks, 399);
    iron.handleEntityEvent(20);
    EXPECT_EQ(iron.flowerOfferTicks, 0);
    iron.aiStep();
    EXPECT_EQ(iron.flowerOfferTicks, 0) << "not below 0";

    world.effects.clear();
    iron.handleEntityEvent(4);
    EXPECT_EQ(iron.attackAnimTicks, 10);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"mob.irongolem.throw"});
    // Two steps more than the 10 on the counter, which shows that it stops at 0.
    for (int i = 0; i < 12; ++i) {
        iron.aiStep();
    }
    EXPECT_EQ(iron.attackAnimTicks, 0);
}

TEST_F(IronGolemTest, ThePlayerCreatedFlagIsSynchronisedAndSaved) {
    IronGolem& iron = golem();
    iron.setPlayerCreated(true);
    // Compares the whole byte, so no other flag bit may be set either.
    EXPECT_EQ(iron.entityData.getByte(IronGolem::kDataFlags), 1);
    CompoundTag saved;
    iron.addAdditionalSaveData(saved);
    EXPECT_EQ(saved.getByte("PlayerCreated"), 1);

    struct Case {
        const char* name;
        std::unique_ptr<Tag> value;
        bool created;
    };
    // Filled by push_back because the unique_ptr makes Case movable but not copyable, and an
    // initializer list would have to copy.
    std::vector<Case> cases;
    cases.push_back({"a set byte", std::make_unique<ByteTag>(1), true});
    cases.push_back({"a zero byte", std::make_unique<ByteTag>(0), false});
    cases.push_back({"an int", std::make_unique<IntTag>(1), false});
    cases.push_back({"missing", nullptr, false});
    for (Case& c : cases) {
        IronGolem& loaded = golem();
        // Starts from the opposite value, so loading must write the flag in every case; a load
        // that ignored a missing tag would leave it true and fail.
        loaded.setPlayerCreated(!c.created);
        CompoundTag tag;
        // A null value stands for the missing tag, so nothing is put under the name.
        if (c.value != nullptr) {
            tag.put("PlayerCreated", std::move(c.value));
        }
        loaded.readAdditionalSaveData(tag);
        EXPECT_EQ(loaded.isPlayerCreated(), c.created) << c.name;
    }
}

TEST_F(IronGolemTest, ItDropsUpToTwoRedFlowersAndThreeToFiveIngotsWhateverTheLootingAndNoExperience) {
    int flowersLow = 99, flowersHigh = 0, ingotsLow = 99, ingotsHigh = 0;
    for (int i = 0; i < 40; ++i) {
        IronGolem& iron = golem(Vec3(0.5f + static_cast<float>(i % 3), GoalWorld::kFeet, 0.5f));
        // A fixed seed per round makes the golem's own draws the same on every run.
        iron.random.setSeed(static_cast<uint32_t>(i));
        // Items from earlier rounds stay in the level, so each round counts only the difference.
        const std::map<int, int> before = drops();
        // Looting alternates between 0 and 3, 20 rounds each; extra ingots from looting would push
        // the highest count past 5.
        iron.dropDeathLoot(i % 2 == 0 ? 0 : 3);
        std::map<int, int> after = drops();
        const int flowers = after[IronGolem::kRedFlower] - (before.count(38) ? before.at(38) : 0);
        const int ingots = after[IronGolem::kIronIngot] - (before.count(265) ? before.at(265) : 0);
        flowersLow = std::min(flowersLow, flowers);
        flowersHigh = std::max(flowersHigh, flowers);
        ingotsLow = std::min(ingotsLow, ingots);
        ingotsHigh = std::max(ingotsHigh, ingots);
        iron.remove();
    }
    // Exact limits, not just bounds: both ends of each range must turn up within the 40 rounds.
    EXPECT_EQ(flowersLow, 0);
    EXPECT_EQ(flowersHigh, 2);
    EXPECT_EQ(ingotsLow, 3);
    EXPECT_EQ(ingotsHigh, 5);

    // Through death too, and without orbs.
    IronGolem& iron = golem(Vec3(6.5f, GoalWorld::kFeet, 6.5f));
    const int ingotsBefore = drops()[IronGolem::kIronIngot];
    iron.die(EntityDamageSource(12));
    EXPECT_GE(drops()[IronGolem::kIronIngot] - ingotsBefore, 3);
    EXPECT_EQ(count(ExperienceOrb::kType), 0);
}
