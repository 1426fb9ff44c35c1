/*
 * Drives combat goals on a mob with a target and checks when they start, what a tick does and when
 * they let go. Except in the last test the goal is ticked and not the mob, so distances stay as
 * setPos left them, and walking is judged by whether the navigation runs, not by arrival. The last
 * test runs the mob's own aiStep and lets a target goal feed the melee goal. Line of sight is
 * remembered between ticks, so sensing must be reset before a tick that should look afresh.
 */
#include "support/GoalWorld.h"
#include "support/TestEntity.h"
#include "world/entity/ai/goal/ArrowAttackGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LeapAtTargetGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/MountPathingGoal.h"
#include "world/entity/ai/goal/MoveTowardsTargetGoal.h"
#include "world/entity/ai/goal/OcelotAttackGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/SwellGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/monster/Creeper.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/Snowball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The melee goal with its counters in view.
class OpenMeleeAttackGoal : public MeleeAttackGoal {
public:
    using MeleeAttackGoal::MeleeAttackGoal;
    int32_t recalculationDelay() const { return delay; }
};

class AttackGoalsTest : public testing::Test {
protected:
    // The initialisers run in the order the members are declared, so world must stay above mob and
    // target, which it creates and owns.
    AttackGoalsTest()
        : mob(world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f))),
          target(world.add(Vec3(1.5f, GoalWorld::kFeet, 0.5f), EntityType(0x371))) {
        mob.setTarget(&target);
    }

    // Entities of a type in the level's chunks.
    int32_t countOf(EntityType type) {
        int32_t n = 0;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                n += entity->getEntityTypeId() == type ? 1 : 0;
            }
        }
        return n;
    }
    // A new AI step: line of sight is asked again.
    void step() { mob.getSensing().reset(); }

    GoalWorld world;
    GoalMob& mob;
    GoalMob& target;
};

} // namespace

TEST_F(AttackGoalsTest, FlagsAndDebugWords) {
    Creeper& creeper = world.add<Creeper>(Vec3(5.5f, GoalWorld::kFeet, 5.5f));
    struct Case {
        std::unique_ptr<Goal> goal;
        int32_t flags;
        std::string word;
    };
    Case cases[] = {
        {std::make_unique<MeleeAttackGoal>(mob, 1.0f, false), 3, "MeleeAttack"},
        {std::make_unique<ArrowAttackGoal>(mob, 1.0f, ArrowAttackGoal::kArrow, 60), 3, "ArrowAttack"},
        {std::make_unique<LeapAtTargetGoal>(mob, 0.4f), 5, "LeapAtTarget"},
        {std::make_unique<OcelotAttackGoal>(mob), 3, "OcelotAttack"},
        {std::make_unique<SwellGoal>(creeper), 1, "Swell"},
        {std::make_unique<MountPathingGoal>(mob, 1.0f, 2.0f, false), 3, "MountPathing"},
        {std::make_unique<MoveTowardsTargetGoal>(mob, 1.0f, 32.0f), 1, "MoveTowardsTarget"},
    };
    // appendDebugInfo adds to the string it is given, so word starts out empty for each goal. The
    // flags are sums of bits: 3 is 1 + 2 and 5 is 1 + 4.
    for (Case& c : cases) {
        std::string word;
        c.goal->appendDebugInfo(word);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(c.goal->getRequiredControlFlags(), c.flags) << c.word;
    }
}

TEST_F(AttackGoalsTest, MeleeStrikesWithinReachOncePer20Ticks) {
    OpenMeleeAttackGoal goal(mob, 1.0f, false);
    // With a width of 0.6 this is 1.44 + 0.6 = 2.04, to be compared with a squared distance: the
    // target 1 away is in reach.
    EXPECT_FLOAT_EQ(goal.getAttackReachSqr(target), 1.2f * 1.2f + 0.6f) << "(2w)^2 + the target's width";
    ASSERT_TRUE(goal.canUse());
    goal.start();
    int32_t firstHit = 0;
    // Strikes fall on ticks 20, 40 and 60, hence 3 hits in 60 ticks.
    for (int32_t t = 1; t <= 60; ++t) {
        step();
        goal.tick();
        if (mob.hits == 1 && firstHit == 0) {
            firstHit = t;
        }
    }
    EXPECT_EQ(firstHit, 20) << "the cooldown left from construction";
    EXPECT_EQ(mob.hits, 3);

    target.setPos(Vec3(2.0f, GoalWorld::kFeet, 0.5f)); // 1.5 away: 2.25 > 2.04
    for (int32_t t = 0; t < 40; ++t) {
        step();
        goal.tick();
    }
    EXPECT_EQ(mob.hits, 3) << "out of reach";
    goal.stop();
    EXPECT_TRUE(mob.getNavigation().isDone());
}

TEST_F(AttackGoalsTest, MeleeSelectionAndContinuation) {
    MeleeAttackGoal goal(mob, 1.0f, false);
    mob.onGround = false; // no path from the air
    EXPECT_FALSE(goal.canUse());
    GoalMob& mount = world.add(Vec3(0.5f, GoalWorld::kFeet, 3.5f));
    mob.riding = &mount;
    EXPECT_TRUE(goal.canUse()) << "a rider needs no path";
    goal.start();
    EXPECT_TRUE(goal.canContinueToUse()) << "a rider keeps on while the target lives";
    mob.setTarget(nullptr);
    EXPECT_FALSE(goal.canContinueToUse()) << "the mob dropped its target";
    mob.setTarget(&target);
    // Health at its minimum is what counts as dead here; the target itself is still in the world.
    target.getAttribute(SharedAttributes::health).resetToMinValue();
    EXPECT_FALSE(goal.canContinueToUse()) << "dead";
    EXPECT_FALSE(goal.canUse());
    mob.riding = nullptr;

    // Tracking: kept on while the target is inside the home area, path or not.
    target.getAttribute(SharedAttributes::health).resetToMaxValue();
    mob.onGround = true;
    MeleeAttackGoal tracking(mob, 1.0f, true);
    ASSERT_TRUE(tracking.canUse());
    tracking.start();
    // No path is running any more, so what keeps this goal going is the target's place inside the
    // home area.
    mob.getNavigation().stop();
    EXPECT_TRUE(tracking.canContinueToUse());
    // The target at x 1.5 lies well outside 3 blocks around x 10. The restriction stays in force
    // for the untracked goal below, which starts and runs in spite of it.
    mob.restrictTo(TilePos(10, 64, 10), 3.0f);
    EXPECT_FALSE(tracking.canContinueToUse());
    MeleeAttackGoal plain(mob, 1.0f, false);
    ASSERT_TRUE(plain.canUse());
    plain.start();
    EXPECT_TRUE(plain.canContinueToUse());
    mob.getNavigation().stop();
    EXPECT_FALSE(plain.canContinueToUse()) << "untracked: while the navigation runs";
}

TEST_F(AttackGoalsTest, ARidingMeleeMobRepathsOnlyAfterItsDelay) {
    GoalMob& mount = world.add(Vec3(0.5f, GoalWorld::kFeet, 3.5f));
    mob.riding = &mount;
    mob.onGround = false;                               // every move is refused
    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 20.5f)); // d^2 about 400: + 5
    OpenMeleeAttackGoal goal(mob, 1.0f, true);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    step();
    goal.tick();
    const int32_t delay = goal.recalculationDelay();
    // 4 to 10 at random, 5 more for the distance and 15 for the refused move: 24 to 30 ticks.
    EXPECT_GE(delay, 4 + 5 + 15);
    EXPECT_LE(delay, 10 + 5 + 15);
    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 25.5f)); // moved: would re-path if allowed
    for (int32_t t = 1; t < delay; ++t) {
        step();
        goal.tick();
        ASSERT_EQ(goal.recalculationDelay(), delay - t) << "waits out the delay";
    }
    step();
    goal.tick();
    EXPECT_GE(goal.recalculationDelay(), 19) << "re-pathed, refused again";
    // The link was set by hand and mount.riders knows nothing of it, so it is taken off by hand
    // before the world is torn down.
    mob.riding = nullptr;
}

TEST_F(AttackGoalsTest, ArrowAttackWalksUntilCloseAndSeenThenShoots) {
    ArrowAttackGoal goal(mob, 1.0f, ArrowAttackGoal::kArrow, 60);
    target.setPos(Vec3(12.5f, GoalWorld::kFeet, 0.5f));
    ASSERT_TRUE(goal.canUse());
    goal.start();
    step();
    goal.tick();
    EXPECT_FALSE(mob.getNavigation().isDone()) << "farther than 10: walks";
    EXPECT_EQ(countOf(Arrow::kType), 0);

    target.setPos(Vec3(6.5f, GoalWorld::kFeet, 0.5f));
    step();
    goal.tick();
    // This is the second tick; with an interval of 60 the next arrow is due on tick 62.
    EXPECT_EQ(countOf(Arrow::kType), 1) << "cooldown 0, within 10 and seen";
    ASSERT_EQ(world.effects.sounds.size(), 1u);
    EXPECT_EQ(world.effects.sounds[0].name, "random.bow");
    EXPECT_GE(world.effects.sounds[0].pitch, 1.0f / 1.2f);
    EXPECT_LE(world.effects.sounds[0].pitch, 1.0f / 0.8f);
    // The sight count began on tick 1, at 12 blocks, so it is 2 after the shot and reaches 20 on
    // the tick after this loop.
    for (int32_t t = 3; t <= 19; ++t) {
        step();
        goal.tick();
        EXPECT_FALSE(mob.getNavigation().isDone()) << "seen for fewer than 20 ticks: tick " << t;
    }
    step();
    goal.tick();
    EXPECT_TRUE(mob.getNavigation().isDone()) << "within 10 and seen 20 ticks in a row: stands";
    for (int32_t t = 21; t <= 61; ++t) {
        step();
        goal.tick();
    }
    EXPECT_EQ(countOf(Arrow::kType), 1);
    step();
    goal.tick();
    EXPECT_EQ(countOf(Arrow::kType), 2) << "the attack interval later";

    // Behind a wall the sight counter restarts and nothing is shot.
    world.fill({3, 64, -2}, {3, 66, 2}, FullTile(Tile::stone->id, 0));
    for (int32_t t = 0; t < 80; ++t) {
        step();
        goal.tick();
    }
    EXPECT_EQ(countOf(Arrow::kType), 2);
    EXPECT_TRUE(goal.canContinueToUse());
    mob.setTarget(nullptr);
    mob.getNavigation().stop();
    EXPECT_FALSE(goal.canContinueToUse());
}

TEST_F(AttackGoalsTest, ASnowballIsThrownTowardTheTarget) {
    ArrowAttackGoal goal(mob, 1.0f, ArrowAttackGoal::kSnowball, 20);
    target.setPos(Vec3(6.5f, GoalWorld::kFeet, 0.5f));
    ASSERT_TRUE(goal.canUse());
    step();
    goal.tick();
    ASSERT_EQ(countOf(Snowball::kType), 1);
    EXPECT_EQ(countOf(Arrow::kType), 0);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.bow"});

    // A kind that is neither arrow nor snowball still passes canUse, but its tick makes no entity
    // and no second sound, so both counts stay at 1.
    ArrowAttackGoal nothing(mob, 1.0f, 3, 20);
    ASSERT_TRUE(nothing.canUse());
    step();
    nothing.tick();
    EXPECT_EQ(countOf(Snowball::kType), 1) << "another kind fires nothing";
    EXPECT_EQ(world.effects.sounds.size(), 1u);
}

TEST_F(AttackGoalsTest, LeapingNeeds2To4TilesOnTheGround) {
    struct Case {
        float distance;
        bool leaps;
    };
    // 2 and 4 themselves are allowed. canUse also depends on chance, so one refusal proves
    // nothing: up to 100 tries are made, and what counts is whether one was accepted.
    for (const Case& c : {Case{1.9f, false}, Case{2.0f, true}, Case{4.0f, true}, Case{4.05f, false}}) {
        SCOPED_TRACE(c.distance);
        target.setPos(Vec3(0.5f + c.distance, GoalWorld::kFeet, 0.5f));
        LeapAtTargetGoal goal(mob, 0.4f);
        bool used = false;
        for (int32_t i = 0; i < 100 && !used; ++i) {
            used = goal.canUse();
        }
        EXPECT_EQ(used, c.leaps);
    }

    target.setPos(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    LeapAtTargetGoal goal(mob, 0.4f);
    mob.onGround = false;
    for (int32_t i = 0; i < 50; ++i) {
        ASSERT_FALSE(goal.canUse()) << "in the air";
    }
    mob.onGround = true;
    // Asked until chance agrees. The loop can end only if the other conditions hold, so the target
    // must be 2 to 4 away and the mob on the ground before it.
    while (!goal.canUse()) {
    }
    mob.motion = Vec3(0.1f, 0.0f, 0.0f);
    goal.start();
    // A push of 0.4 toward the target plus a fifth of the old motion: 0.1 + 0.4 + 0.2 * 0.1 =
    // 0.52. The upward motion becomes the 0.4 given to the goal.
    EXPECT_FLOAT_EQ(mob.motion.x, 0.1f + 0.4f + 0.02f);
    EXPECT_FLOAT_EQ(mob.motion.y, 0.4f);
    EXPECT_FLOAT_EQ(mob.motion.z, 0.0f);
    mob.onGround = false;
    EXPECT_TRUE(goal.canContinueToUse()) << "while in the air";
    mob.onGround = true;
    EXPECT_FALSE(goal.canContinueToUse()) << "landed";

    // Straight above: no direction to push in, and no division by zero.
    target.setPos(Vec3(0.5f, GoalWorld::kFeet + 3.0f, 0.5f));
    while (!goal.canUse()) {
    }
    mob.motion = Vec3(0.1f, 0.0f, -0.1f);
    goal.start();
    // The push drops out but the fifth of the old motion stays: 0.1 + 0.02 and -0.1 - 0.02.
    EXPECT_FLOAT_EQ(mob.motion.x, 0.12f);
    EXPECT_FLOAT_EQ(mob.motion.z, -0.12f);
    EXPECT_FLOAT_EQ(mob.motion.y, 0.4f);
}

TEST_F(AttackGoalsTest, OcelotAttackSpeedsByDistance) {
    struct Case {
        float distance;
        float speed;
    };
    // Speed goes by bands: 0.6 within reach (1.44 squared), 1.33 from there to 4 blocks, 0.6 again
    // to 15 and 0.8 beyond. The last can be seen because tick is called straight after canUse;
    // canContinueToUse would already end the goal there.
    for (const Case& c : {Case{1.0f, 0.6f}, Case{1.5f, 1.33f}, Case{3.9f, 1.33f}, Case{4.1f, 0.6f},
                          Case{14.9f, 0.6f}, Case{15.1f, 0.8f}}) {
        SCOPED_TRACE(c.distance);
        target.setPos(Vec3(0.5f + c.distance, GoalWorld::kFeet, 0.5f));
        OcelotAttackGoal goal(mob);
        ASSERT_TRUE(goal.canUse());
        mob.getNavigation().stop();
        goal.tick();
        ASSERT_FALSE(mob.getNavigation().isDone());
        EXPECT_FLOAT_EQ(mob.getNavigation().getSpeed(), c.speed);
        EXPECT_EQ(goal.canContinueToUse(), c.distance <= 15.0f) << "gives up beyond 15";
    }

    target.setPos(Vec3(1.5f, GoalWorld::kFeet, 0.5f)); // d^2 1 <= reach 1.44
    OcelotAttackGoal goal(mob);
    ASSERT_TRUE(goal.canUse());
    mob.hits = 0;
    // Hits fall on ticks 1, 21 and 41.
    for (int32_t t = 0; t < 41; ++t) {
        goal.tick();
    }
    EXPECT_EQ(mob.hits, 3) << "at once, then every 20 ticks";
}

TEST_F(AttackGoalsTest, SwellingLightsTheFuseWithin7InSight) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 10.5f));
    SwellGoal goal(creeper);
    EXPECT_FALSE(goal.canUse()) << "no target";
    creeper.setTarget(&target);
    // Starting takes a target within 3; once lit, the fuse burns on out to 7, as the two moves
    // below show.
    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 7.6f)); // 2.9 away
    ASSERT_TRUE(goal.canUse());
    creeper.getNavigation().moveTo(5.5f, GoalWorld::kFeet, 10.5f, 1.0f);
    goal.start();
    EXPECT_TRUE(creeper.getNavigation().isDone()) << "stands still";
    goal.tick();
    EXPECT_EQ(creeper.entityData.getByte(Creeper::kDataSwellDir), 1);

    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 4.0f)); // 6.5 away: still swelling
    creeper.getSensing().reset();
    goal.tick();
    EXPECT_EQ(creeper.entityData.getByte(Creeper::kDataSwellDir), 1);
    EXPECT_TRUE(goal.canContinueToUse()) << "the fuse burns though the target left 3";
    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 3.0f)); // 7.5 away
    goal.tick();
    // At -1 the fuse no longer counts as burning, and with the target past 3 as well nothing keeps
    // the goal going.
    EXPECT_EQ(creeper.entityData.getByte(Creeper::kDataSwellDir), -1);
    EXPECT_FALSE(goal.canContinueToUse());

    target.remove();
    goal.tick();
    EXPECT_EQ(creeper.entityData.getByte(Creeper::kDataSwellDir), -1) << "a gone target";
}

TEST_F(AttackGoalsTest, AMountCarriesItsMobRiderToTheRidersTarget) {
    GoalMob& mount = world.add(Vec3(0.5f, GoalWorld::kFeet, 3.5f));
    target.setPos(Vec3(0.5f, GoalWorld::kFeet, 12.5f));
    MountPathingGoal goal(mount, 1.0f, 2.0f, false);
    EXPECT_FALSE(goal.canUse()) << "no rider";
    TestEntity plain(*world.region, 0x40);
    // The list holds plain pointers: this one is replaced below and the list emptied at the end,
    // so none outlives what it points to.
    mount.riders.push_back(&plain);
    EXPECT_FALSE(goal.canUse()) << "the first rider is no mob";
    mount.riders.front() = &mob;
    mob.setTarget(nullptr);
    EXPECT_FALSE(goal.canUse()) << "a rider without a target";
    mob.setTarget(&target);
    ASSERT_TRUE(goal.canUse());
    EXPECT_FALSE(mount.getNavigation().isDone()) << "moving at once";
    // 1.44 + 0.6 + 2 * 2 = 6.04, against 2.04 for the melee goal on foot.
    EXPECT_FLOAT_EQ(goal.getAttackReachSqr(target), 1.44f + 0.6f + 4.0f) << "plus the extra reach squared";
    goal.start();
    EXPECT_TRUE(goal.canContinueToUse());
    mount.getNavigation().stop();
    EXPECT_FALSE(goal.canContinueToUse()) << "untracked: while the navigation runs";

    // The first tick after start re-paths; then every 4 to 10 ticks.
    goal.tick();
    EXPECT_FALSE(mount.getNavigation().isDone());
    int32_t quiet = 0;
    mount.getNavigation().stop();
    // Counts the ticks until the stopped navigation runs again, including the one that restarts
    // it; the limit of 20 keeps a goal that never paths from looping forever.
    while (mount.getNavigation().isDone() && quiet < 20) {
        mount.getSensing().reset();
        goal.tick();
        ++quiet;
    }
    EXPECT_GE(quiet, 4);
    EXPECT_LE(quiet, 10);

    mob.setTarget(nullptr);
    EXPECT_FALSE(goal.canContinueToUse()) << "the rider dropped its target";
    mount.riders.clear();
}

TEST_F(AttackGoalsTest, MovingTowardsATargetKeepsWithinItsDistance) {
    target.setPos(Vec3(10.5f, GoalWorld::kFeet, 0.5f));
    MoveTowardsTargetGoal goal(mob, 0.9f, 8.0f);
    EXPECT_FALSE(goal.canUse()) << "farther than 8";
    target.setPos(Vec3(6.5f, GoalWorld::kFeet, 0.5f));
    // A spot it has a path to (some toward the target lie beyond the path range).
    for (int32_t i = 0; i < 50 && mob.getNavigation().isDone(); ++i) {
        if (goal.canUse()) {
            goal.start();
        }
    }
    ASSERT_FALSE(mob.getNavigation().isDone());
    EXPECT_FLOAT_EQ(mob.getNavigation().getSpeed(), 0.9f);
    EXPECT_TRUE(goal.canContinueToUse());
    target.setPos(Vec3(8.6f, GoalWorld::kFeet, 0.5f));
    EXPECT_FALSE(goal.canContinueToUse());
}

TEST_F(AttackGoalsTest, AHurtMobTurnsOnItsAttackerWalksUpAndStrikes) {
    mob.setTarget(nullptr);
    target.setPos(Vec3(5.5f, GoalWorld::kFeet, 0.5f));
    mob.targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(mob, false));
    mob.goalSelector->addGoal(1, std::make_unique<MeleeAttackGoal>(mob, 1.0f, false));
    // Sets the chain off: the hurt goal makes the attacker the mob's target, which gives the melee
    // goal something to chase. They sit in separate selectors, one choosing the target and the
    // other acting on it.
    mob.setLastHurtByMob(&target);
    // Ends at the first strike, so hits is 1 at most; 60 steps are the limit for walking up from 5
    // blocks.
    for (int32_t t = 0; t < 60 && mob.hits == 0; ++t) {
        mob.aiStep();
    }
    EXPECT_EQ(mob.getTarget(), &target);
    EXPECT_EQ(mob.hits, 1);
    EXPECT_LT(mob.pos.distanceToSqr(target.pos), 4.0f) << "walked up to it";
    std::string running;
    mob.buildDebugInfo(running);
    EXPECT_NE(running.find("MeleeAttack"), std::string::npos) << running;
}
