/*
 * Tests a squid's setup, spawning, ink, breathing, swimming, fleeing and drops. The fixture digs a
 * pool into one corner of a flat world, so a squid's coordinates decide whether it swims or lies
 * stranded. Swimming runs in two stages: goals write a heading into the swim vector, and aiStep
 * turns that into motion while the squid is in water. Some tests therefore run goals alone and
 * look at the vector, while others step the whole squid and look at its motion.
 */
#include "world/entity/animal/Squid.h"

#include "support/FarmWorld.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/animal/SquidGoals.h"
#include "world/entity/animal/SquidMoveControl.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kDye = 351;

// A pool of still water over the stone floor: x and z 0 to 15, y 64 to 71.
class SquidTest : public FarmWorld {
protected:
    // The base SetUp has to run first, because the pool is filled into the world it prepares. The
    // top water tile is y 71, so the surface lies at 72, and a position such as x 20.5 is on land.
    void SetUp() override {
        FarmWorld::SetUp();
        world.fill({0, 64, 0}, {15, 71, 15}, FullTile(Tile::stillWater->id, 0));
    }
    // A squid added at `at`, its water state known.
    Squid& squid(const Vec3& at) {
        Squid& made = world.add<Squid>(at);
        // Without a tick the squid would not yet know that it is in water. Updating the state here
        // lets a test call aiStep or a goal straight away.
        made.onGround = false;
        made.updateInWaterState();
        return made;
    }
};

} // namespace

TEST_F(SquidTest, IsBuiltWithItsSizeHealthAndFiveFlaglessGoals) {
    std::unique_ptr<Mob> mob =
        EntityFactory::createEntity(Squid::kType, *world.region, Vec3(4.5f, 66.0f, 4.5f), Vec2(0.0f, 0.0f));
    ASSERT_NE(mob, nullptr);
    auto& made = static_cast<Squid&>(*mob);
    EXPECT_EQ(made.getEntityTypeId(), 0x2711);
    EXPECT_EQ(made.rendererId, 36);
    EXPECT_EQ(made.getTexture(), "mob/squid.png");
    EXPECT_FLOAT_EQ(made.bbWidth, 0.95f);
    EXPECT_FLOAT_EQ(made.bbHeight, 0.95f);
    EXPECT_FLOAT_EQ(made.getMaxHealth(), 10.0f);
    EXPECT_FLOAT_EQ(made.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.2f);
    EXPECT_FALSE(made.makeStepSound);
    EXPECT_FLOAT_EQ(made.getSoundVolume(), 0.4f);
    EXPECT_EQ(made.getAmbientSoundInterval(), 120);
    EXPECT_STREQ(made.getHurtSound(), "");
    // The beat speed varies from squid to squid, so only its range is checked: above 0.1 and at
    // most 0.2.
    EXPECT_GT(made.tentacleSpeed, 0.1f);
    EXPECT_LE(made.tentacleSpeed, 0.2f);
    EXPECT_NE(dynamic_cast<SquidMoveControl*>(&made.getMoveControl()), nullptr);
    std::string goals;
    // Priority and debug name are joined into one string, such as "0 SquidMoveAwayFromGround;", so
    // a single comparison covers the goals, their order and their number. Control flags of 0 mean
    // that no goal blocks another from running beside it.
    for (const PrioritizedGoalList::Entry& entry : made.goalSelector->getEntries()) {
        goals += std::to_string(entry.priority) + " ";
        entry.goal->appendDebugInfo(goals);
        goals += ";";
        EXPECT_EQ(entry.goal->getRequiredControlFlags(), 0);
    }
    EXPECT_EQ(goals, "0 SquidMoveAwayFromGround;1 SquidFlee;2 SquidIdle;3 SquidDive;4 SquidOutOfWater;");
    EXPECT_TRUE(made.targetSelector->getEntries().empty());

    // The move control never moves it.
    made.getMoveControl().setWantedPosition(10.0f, 66.0f, 10.0f, 1.0f);
    made.getMoveControl().tick();
    EXPECT_EQ(made.forwardInput, 0.0f);
}

TEST_F(SquidTest, SpawnsOnlyBetweenY45And63WhereNoSolidBodyStands) {
    struct Case {
        float y;
        bool spawns;
    };
    // Both limits are excluded: 45 and 63 fail, while 50 and 62.5 pass. The position is outside
    // the pool, so the check does not ask for water.
    for (const Case& c : {Case{45.0f, false}, Case{50.0f, true}, Case{62.5f, true}, Case{63.0f, false}}) {
        Squid squid(*world.region);
        squid.setPos(Vec3(20.5f, c.y, 20.5f));
        EXPECT_EQ(squid.checkSpawnRules(), c.spawns) << c.y;
    }
    // This squid is not added to the world, which leaves the other mob as the only one that can
    // fill its box.
    Squid squid(*world.region);
    squid.setPos(Vec3(20.5f, 50.0f, 20.5f));
    GoalMob& other = world.add(Vec3(20.5f, 50.0f, 20.5f));
    EXPECT_FALSE(squid.checkSpawnRules()) << "another mob in its box";
    other.remove();
    EXPECT_TRUE(squid.checkSpawnRules()) << "a removed one does not count";
}

TEST_F(SquidTest, AnEntitysHitSquirtsInkAndOtherHitsMakeItJump) {
    GoalMob& attacker = world.add(Vec3(10.5f, 64.0f, 10.5f));
    struct Case {
        const char* name;
        bool baby;
        bool byEntity;
        int ink;
        int data;
    };
    // Age changes both the number of ink particles and the data they carry, 15 with 500 for an
    // adult and 8 with 300 for a baby. The tile's damage gives no ink at all.
    for (const Case& c : {Case{"an adult", false, true, 15, 500}, Case{"a baby", true, true, 8, 300},
                          Case{"a cactus", false, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        world.effects.clear();
        sender.sent.clear();
        Squid& target = squid(Vec3(4.5f, 66.0f, 4.5f));
        target.setAge(c.baby ? -24000 : 0);
        if (c.byEntity) {
            EXPECT_TRUE(
                target.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, attacker), 1));
        } else {
            EXPECT_TRUE(target.hurt(EntityDamageByTileSource(EntityDamageSource::kCauseTile, 81), 1));
        }
        int ink = 0;
        int bubbles = 0;
        for (const EffectsListener::Effect& effect : world.effects.particles) {
            if (effect.type == ParticleType::Ink) {
                ++ink;
                EXPECT_EQ(effect.data, c.data);
                EXPECT_EQ(effect.position, target.pos);
                EXPECT_NEAR(effect.direction.length(), 0.1f, 1e-4f);
            } else if (effect.type == ParticleType::Bubble && effect.data == 500) {
                ++bubbles;
            }
        }
        EXPECT_EQ(ink, c.ink);
        EXPECT_EQ(bubbles, c.byEntity ? 5 : 0);
        int events = 0;
        for (const RecordingPacketSender::Sent* sent : sender.of<EntityEventPacket>()) {
            // Other entity events may be sent by the same hit, so only the ink event is counted.
            events += sent->as<EntityEventPacket>()->event == Squid::kEntityEventInk ? 1 : 0;
        }
        EXPECT_EQ(events, c.byEntity ? 1 : 0);
        // The two reactions exclude each other: a hit by an entity gives ink and no jump, other
        // damage a jump and no ink.
        EXPECT_EQ(target.getJumpControl().isJumping(), !c.byEntity);
        target.remove();
    }

    // A client plays the cloud from the event.
    world.effects.clear();
    Squid& watched = squid(Vec3(4.5f, 66.0f, 4.5f));
    watched.handleEntityEvent(Squid::kEntityEventInk);
    EXPECT_EQ(world.effects.count(ParticleType::Ink), 15);
}

TEST_F(SquidTest, OnLandItLosesAnAirATickAndSuffocatesEveryTwentyTicks) {
    world.level.difficulty = 2; // no peaceful regeneration
    Squid& squid = world.add<Squid>(Vec3(20.5f, 64.0f, 20.5f));
    squid.tick();
    EXPECT_EQ(squid.airSupply, 299);
    // Air may sink below 0 before it hurts. From -18 one tick gives -19 without harm; the next
    // would reach -20, which resets the air to 0 and takes 2 health, 10 to 8.
    squid.airSupply = -18;
    squid.tick();
    EXPECT_EQ(squid.airSupply, -19);
    EXPECT_FLOAT_EQ(squid.getHealth(), 10.0f);
    squid.tick();
    EXPECT_EQ(squid.airSupply, 0);
    EXPECT_FLOAT_EQ(squid.getHealth(), 8.0f);
    // Counting from 0 again, 19 ticks reach -19 and do no harm, and the twentieth takes the next 2
    // health.
    for (int i = 0; i < 19; ++i) {
        squid.tick();
    }
    EXPECT_FLOAT_EQ(squid.getHealth(), 8.0f);
    squid.tick();
    EXPECT_FLOAT_EQ(squid.getHealth(), 6.0f) << "again 20 ticks later";

    Squid& swimmer = world.add<Squid>(Vec3(4.5f, 66.0f, 4.5f));
    // A single tick in water restores the full 300, however little air was left.
    swimmer.airSupply = 12;
    swimmer.tick();
    EXPECT_EQ(swimmer.airSupply, 300) << "in water";
}

TEST_F(SquidTest, InWaterItMovesByItsSwimVectorAndOnLandItFalls) {
    Squid& swimmer = squid(Vec3(4.5f, 66.0f, 4.5f));
    swimmer.aiStep();
    EXPECT_GT(swimmer.swim.length(), 0.0f) << "the idle goal's vector";
    // In water the swim vector replaces the motion outright, with no gravity or drag added.
    EXPECT_EQ(swimmer.motion, swimmer.swim);
    EXPECT_EQ(swimmer.yRot, swimmer.yBodyRot);

    Squid& stranded = squid(Vec3(20.5f, 70.0f, 20.5f));
    ASSERT_FALSE(stranded.isInWater());
    // Both vectors start non-zero to show what land does to them: sideways motion is dropped, the
    // upward swim is cleared, and only gravity is left, (0 - 0.08) * 0.98 = -0.0784.
    stranded.motion = Vec3(0.3f, 0.0f, 0.3f);
    stranded.swim = Vec3(0.1f, 0.5f, 0.1f);
    stranded.aiStep();
    EXPECT_EQ(stranded.motion.x, 0.0f);
    EXPECT_EQ(stranded.motion.z, 0.0f);
    EXPECT_FLOAT_EQ(stranded.motion.y, -0.08f * 0.98f);
    EXPECT_EQ(stranded.swim.y, 0.0f);

    // A baby's tentacles beat 1.75 times as fast.
    Squid& adult = squid(Vec3(6.5f, 66.0f, 6.5f));
    Squid& baby = squid(Vec3(8.5f, 66.0f, 8.5f));
    baby.setAge(-24000);
    // Equal speed and an equal starting point leave age as the only difference, so one step gives
    // 0.1 against 0.1 * 1.75 = 0.175.
    adult.tentacleSpeed = baby.tentacleSpeed = 0.1f;
    adult.tentacleMovement = baby.tentacleMovement = 0.0f;
    adult.aiStep();
    baby.aiStep();
    EXPECT_FLOAT_EQ(adult.tentacleMovement, 0.1f);
    EXPECT_FLOAT_EQ(baby.tentacleMovement, 0.175f);
}

TEST_F(SquidTest, TheIdleGoalPicksASlowHeadingWithinTheWater) {
    Squid& swimmer = squid(Vec3(4.5f, 66.0f, 4.5f));
    float floor = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    // The limits come back through the three references. The first tile above that is not water is
    // at 72, which puts the upper limit at 70.5 and the lower at 67.
    swimmer._findSwimLimits(floor, lower, upper);
    EXPECT_FLOAT_EQ(upper, 72.0f - 1.5f) << "below the first tile above that is not water";
    EXPECT_FLOAT_EQ(lower, 72.0f - 5.0f);

    SquidIdleGoal idle(swimmer);
    ASSERT_TRUE(idle.canUse());
    idle.start();
    idle.tick();
    EXPECT_NEAR(swimmer.swim.length(), 0.025f, 1e-5f);
    // A copy is kept because the goal writes its next choice into swim itself.
    const Vec3 chosen = swimmer.swim;
    idle.tick();
    EXPECT_EQ(swimmer.swim, chosen) << "kept until 200 ticks pass";
}

TEST_F(SquidTest, FleeingTurnsAwayFromWallsAndKeepsItsVectorWhenBoxedIn) {
    Squid& swimmer = squid(Vec3(4.5f, 66.0f, 4.5f));
    GoalMob& attacker = world.add(Vec3(2.5f, 66.0f, 4.5f));

    // Open water: straight away from the attacker.
    Vec3 away(1.0f, 0.0f, 0.0f);
    // The same vector goes in as the wanted heading and comes out as the result. False means that
    // a usable heading was found, whether turned or not.
    EXPECT_FALSE(swimmer._avoidObstacles(away, 3.0f, away));
    EXPECT_EQ(away, Vec3(1.0f, 0.0f, 0.0f));

    // A wall ahead: one of the two sides 30 degrees off.
    world.fill({6, 64, 4}, {7, 71, 15}, FullTile(Tile::stone->id, 0));
    Vec3 turned(1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(swimmer._avoidObstacles(turned, 3.0f, turned));
    EXPECT_NEAR(turned.x, 0.8660254f, 1e-4f);
    EXPECT_NEAR(std::fabs(turned.z), 0.5f, 1e-4f);
    EXPECT_LT(turned.z, 0.0f) << "the clear side";

    // Boxed in: the flee goal leaves the vector as it was.
    world.fill({0, 64, 0}, {15, 71, 15}, FullTile(Tile::stone->id, 0));
    world.fill({4, 66, 4}, {4, 66, 4}, FullTile(Tile::stillWater->id, 0));
    // The flee goal takes the mob that last hurt the squid as the one to flee from, so this must
    // be set before canUse.
    swimmer.setLastHurtByMob(&attacker);
    // A small upward value is easy to tell from a newly chosen heading and from a cleared vector.
    swimmer.swim = Vec3(0.0f, 0.01f, 0.0f);
    SquidFleeGoal flee(swimmer);
    ASSERT_TRUE(flee.canUse());
    flee.start();
    flee.tick();
    EXPECT_EQ(swimmer.swim, Vec3(0.0f, 0.01f, 0.0f));
}

TEST_F(SquidTest, DropsOneToThreeInkSacsPlusLooting) {
    // Looting raises only the upper end: 2 makes it 3 + 2 = 5, and -1 counts as 0 instead of
    // lowering it. The least stays 1 in each case.
    for (const auto& [looting, most] : {std::pair{2, 5}, std::pair{0, 3}, std::pair{-1, 3}}) {
        SCOPED_TRACE(looting);
        int least = 9;
        int highest = 0;
        for (int i = 0; i < 60; ++i) {
            clearDrops();
            Squid squid(*world.region);
            squid.random.setSeed(static_cast<uint32_t>(i + 1)); // the tests give every mob one seed
            squid.setPos(Vec3(4.5f, 66.0f, 4.5f));
            squid.dropDeathLoot(looting);
            for (const Drop& drop : drops()) {
                EXPECT_EQ(drop.id, kDye);
                EXPECT_EQ(drop.aux, 0);
                EXPECT_EQ(drop.count, 1);
            }
            least = std::min(least, dropped(kDye));
            highest = std::max(highest, dropped(kDye));
        }
        EXPECT_EQ(least, 1);
        EXPECT_EQ(highest, most);
    }
    Squid squid(*world.region);
    // The player's recent hit stays set for both calls, so the reward of 0 at the end comes from
    // the squid being a baby.
    squid.lastHurtByPlayerTime = 50;
    const int32_t reward = squid.getExperienceReward();
    EXPECT_TRUE(reward == 1 || reward == 2);
    squid.setAge(-1);
    EXPECT_EQ(squid.getExperienceReward(), 0);
}
