/*
 * Checks what target-choosing goals accept, refuse, keep and drop, both in the TargetGoal base and
 * in the goals for revenge, owners and village defence. The usual path is canUse to choose,
 * start() to set the mob's target, canContinueToUse to keep it and stop() to clear it. Two helper
 * classes open up the base: one puts a fixed candidate to its attack check, the other counts the
 * paths asked for. The goals carry state from call to call, such as unseen steps and a cached
 * reach verdict, so the number and order of calls matter in these tests.
 */
#include "support/GoalWorld.h"
#include "world/entity/ai/goal/DefendVillageTargetGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/OwnerHurtByTargetGoal.h"
#include "world/entity/ai/goal/OwnerHurtTargetGoal.h"
#include "world/entity/ai/goal/TargetGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/Ocelot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr EntityType kOtherType = 0x371;

// A target goal that asks the base about one candidate.
class CandidateTargetGoal : public TargetGoal {
public:
    using TargetGoal::TargetGoal;

    // The candidate goes to the base unchecked, null included, and the base has to answer false
    // for null.
    bool canUse() override { return _canAttack(candidate); }
    void appendDebugInfo(std::string& out) override { out += "Candidate"; }
    // The result of the last path check, which canUse may go on using without asking for a new
    // path.
    int32_t verdict() const { return reachCache; }

    Mob* candidate = nullptr;
};

// A navigation that counts the paths asked toward entities.
class CountingNavigation : public PathNavigation {
public:
    using PathNavigation::PathNavigation;
    // Declaring this overload hides the base's other createPath overloads, so the using line below
    // brings them back. The count rises before the search, so a path that is not found counts too.
    std::unique_ptr<Path> createPath(Entity& target) override {
        ++entityPaths;
        return PathNavigation::createPath(target);
    }
    using PathNavigation::createPath;

    int32_t entityPaths = 0;
};

class TargetGoalsTest : public testing::Test {
protected:
    TargetGoalsTest()
        : mob(world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f))),
          other(world.add(Vec3(5.5f, GoalWorld::kFeet, 0.5f), kOtherType)) {}

    // A stone box around the tile column at (x, z), floor to roof.
    void wallIn(int32_t x, int32_t z) {
        // Fills a solid 3 x 3 x 3 block first and then hollows out two tiles, leaving y 66 as the
        // roof; in the other order the stone would fill the column. wallIn(5, 0) covers x 4 to 6
        // and z -1 to 1 and encloses a mob standing at (5.5, 64, 0.5).
        world.fill({x - 1, 64, z - 1}, {x + 1, 66, z + 1}, FullTile(Tile::stone->id, 0));
        world.fill({x, 64, z}, {x, 65, z}, FullTile(0, 0));
    }

    GoalWorld world;
    // Both references point at mobs added to world, so world must be declared first.
    GoalMob& mob;
    GoalMob& other;
};

} // namespace

TEST_F(TargetGoalsTest, FlagsAndDebugWords) {
    Ocelot& cat = world.add<Ocelot>(Vec3(3.5f, GoalWorld::kFeet, 3.5f));
    IronGolem& golem = world.add<IronGolem>(Vec3(-3.5f, GoalWorld::kFeet, 3.5f));
    struct Case {
        std::unique_ptr<Goal> goal;
        std::string word;
    };
    Case cases[] = {
        {std::make_unique<HurtByTargetGoal>(mob, false), "HurtByTarget"},
        {std::make_unique<OwnerHurtByTargetGoal>(cat), "Target"},
        {std::make_unique<OwnerHurtTargetGoal>(cat), "Target"},
        {std::make_unique<DefendVillageTargetGoal>(golem), "DefendVillageTarget"},
    };
    for (Case& c : cases) {
        std::string word;
        c.goal->appendDebugInfo(word);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(c.goal->getRequiredControlFlags(), 1) << c.word;
    }
}

TEST_F(TargetGoalsTest, AnInvulnerablePlayerIsNeverChosenAndIsDropped) {
    TestPlayer& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    // The attacker stays the same throughout; only this flag changes, and it must count both when
    // choosing and when keeping a target.
    player.abilities.invulnerable = true;
    HurtByTargetGoal goal(mob, false);
    mob.setLastHurtByMob(&player);
    EXPECT_FALSE(goal.canUse());
    player.abilities.invulnerable = false;
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(mob.getTarget(), &player);
    EXPECT_TRUE(goal.canContinueToUse());
    player.abilities.invulnerable = true;
    EXPECT_FALSE(goal.canContinueToUse());
    goal.stop();
    EXPECT_EQ(mob.getTarget(), nullptr) << "stopping clears the target";
}

TEST_F(TargetGoalsTest, HurtByTargetRalliesIdleMobsOfItsKindWithin12) {
    // Offsets from the mob: idle 8 on both axes, busy 9, otherKind 8, refusing 9, far 14. Only far
    // fails the reach of 12, so each of the others that stays out does so for a reason of its own.
    GoalMob& idle = world.add(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
    GoalMob& busy = world.add(Vec3(-8.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& far = world.add(Vec3(14.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& otherKind = world.add(Vec3(0.5f, GoalWorld::kFeet, 8.5f), EntityType(0x372));
    GoalMob& refusing = world.add(Vec3(-0.5f, GoalWorld::kFeet, -8.5f));
    refusing.refused = kOtherType;
    busy.setTarget(&otherKind);

    // Run first with alerting off, while idle has no target, so that any rallying by this goal
    // would show.
    HurtByTargetGoal lone(mob, false);
    mob.setLastHurtByMob(&other);
    ASSERT_TRUE(lone.canUse());
    lone.start();
    EXPECT_EQ(idle.getTarget(), nullptr) << "without alerting";

    HurtByTargetGoal goal(mob, true);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(mob.getTarget(), &other);
    EXPECT_EQ(idle.getTarget(), &other);
    EXPECT_EQ(busy.getTarget(), &otherKind) << "keeps its own target";
    EXPECT_EQ(far.getTarget(), nullptr) << "beyond the box grown by 12";
    EXPECT_EQ(otherKind.getTarget(), nullptr) << "another kind";
    EXPECT_EQ(refusing.getTarget(), nullptr) << "refuses to attack it";

    // Allies may take an invulnerable player that the mob itself would not.
    TestPlayer& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    player.abilities.invulnerable = true;
    // A mob with a target is not rallied, as busy shows, so idle has to be freed before the second
    // alert.
    idle.setTarget(nullptr);
    mob.setLastHurtByMob(&player);
    EXPECT_FALSE(goal.canUse());
    // Called in spite of the refusal, to reach the rallying step by itself and show that its check
    // on allies is looser than canUse.
    goal.start();
    EXPECT_EQ(idle.getTarget(), &player);
}

TEST_F(TargetGoalsTest, TheChaseLastsToTheFollowRange) {
    mob.setPos(Vec3(-10.5f, GoalWorld::kFeet, 0.5f));
    other.setPos(Vec3(20.0f, GoalWorld::kFeet, 0.5f)); // 30.5 away
    mob.setTarget(&other);
    HurtByTargetGoal goal(mob, false);
    EXPECT_FALSE(goal.canContinueToUse()) << "the default follow range, 16";
    // The distance of 30.5 lies between the old range of 16 and the new one of 40. The goal was
    // built before the change, so it must read the attribute when asked and not keep a copy from
    // its construction.
    mob.getAttribute(SharedAttributes::followRange).setDefaultValue(40.0f);
    EXPECT_FLOAT_EQ(goal.getFollowDistance(), 40.0f);
    EXPECT_TRUE(goal.canContinueToUse()) << "its within distance is only 16";
    // The distance is still within 40, so only the health at its minimum can end the chase.
    other.getAttribute(SharedAttributes::health).resetToMinValue();
    EXPECT_FALSE(goal.canContinueToUse()) << "dead";
}

TEST_F(TargetGoalsTest, AHiddenTargetIsDroppedAfter60UnseenSteps) {
    CandidateTargetGoal goal(mob, 16.0f, true);
    mob.setTarget(&other);
    // The wall stands at x 3, across the line from the mob at x 0.5 to the target at x 5.5, and
    // reaches 3 to each side and 4 up.
    world.fill({3, 64, -3}, {3, 67, 3}, FullTile(Tile::stone->id, 0));
    for (int32_t i = 0; i < 40; ++i) {
        // Each pass stands for a new step, so Sensing must forget the last one and work out the
        // line of sight again.
        mob.getSensing().reset();
        ASSERT_TRUE(goal.canContinueToUse());
    }
    world.fill({3, 64, -3}, {3, 67, 3}, FullTile(0, 0));
    mob.getSensing().reset();
    ASSERT_TRUE(goal.canContinueToUse()) << "seen once: the count starts over";
    world.fill({3, 64, -3}, {3, 67, 3}, FullTile(Tile::stone->id, 0));
    // Proves the restart of the count: if the 40 earlier unseen steps still counted, the 21st pass
    // here would be the 61st and would fail.
    for (int32_t i = 1; i <= 60; ++i) {
        mob.getSensing().reset();
        ASSERT_TRUE(goal.canContinueToUse()) << i;
    }
    mob.getSensing().reset();
    EXPECT_FALSE(goal.canContinueToUse()) << "the 61st unseen step";

    goal.candidate = &other;
    EXPECT_FALSE(goal.canUse()) << "must see: an unseen candidate is refused";
    // The wall and the candidate are the same as above; only the third argument, which asks for
    // sight, differs.
    CandidateTargetGoal blind(mob, 16.0f, false);
    blind.candidate = &other;
    EXPECT_TRUE(blind.canUse());
}

TEST_F(TargetGoalsTest, TheRestrictionBindsChoosingButNotKeeping) {
    CandidateTargetGoal goal(mob, 16.0f, false);
    goal.candidate = &other;
    ASSERT_TRUE(goal.canUse());
    mob.setTarget(&other);
    // The target at x 5.5 lies outside the radius of 4 around x 0, while the mob at x 0.5 is
    // inside it.
    mob.restrictTo(TilePos(0, 64, 0), 4.0f);
    EXPECT_FALSE(goal.canUse()) << "5 tiles out: outside the area";
    EXPECT_TRUE(goal.canContinueToUse()) << "a target chosen before stays";
    // The mob is within its own area, so the restriction cannot be the cause of this refusal.
    goal.candidate = &mob;
    EXPECT_FALSE(goal.canUse()) << "never itself";
    goal.candidate = nullptr;
    EXPECT_FALSE(goal.canUse());
}

TEST_F(TargetGoalsTest, TheReachVerdictIsRecomputedEvery10To14Calls) {
    auto counting = std::make_unique<CountingNavigation>(mob);
    // Taken before the move: the mob becomes the owner, but the object keeps its address and the
    // count stays readable.
    CountingNavigation& navigation = *counting;
    mob.navigation = std::move(counting);
    // The fourth argument turns the reach check on; the goals built with three arguments do not
    // ask for it here.
    CandidateTargetGoal goal(mob, 16.0f, false, true);
    goal.candidate = &other;
    EXPECT_TRUE(goal.canUse());
    EXPECT_EQ(navigation.entityPaths, 1) << "the first call computes it";
    EXPECT_EQ(goal.verdict(), TargetGoal::kReachable);
    int32_t calls = 1;
    // Ends on the call that asks for the second path; the limit of 30 keeps a verdict that never
    // expires from looping forever.
    while (navigation.entityPaths == 1 && calls < 30) {
        goal.canUse();
        ++calls;
    }
    // The first call is taken off, which leaves the calls up to and including the one that
    // recomputed. If the 11th call overall asks for the path, calls - 1 is 10.
    EXPECT_GE(calls - 1, 10);
    EXPECT_LE(calls - 1, 14);

    // Walled in: unreachable, and the cached verdict outlives the wall.
    wallIn(5, 0);
    int32_t refused = 0;
    // The verdict was renewed just before the wall went up, so it falls due again on one of calls
    // 10 to 14. Fifteen calls must therefore contain the change to a refusal.
    for (int32_t i = 0; i < 15; ++i) {
        refused += goal.canUse() ? 0 : 1;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(goal.verdict(), TargetGoal::kUnreachable);
    world.fill({4, 64, -1}, {6, 66, 1}, FullTile(0, 0));
    // The refusal was computed at call 10 at the earliest and this is call 16, so at most 6 calls
    // have used it, fewer than the 10 it lasts at least.
    EXPECT_FALSE(goal.canUse()) << "still the old verdict";
    bool accepted = false;
    for (int32_t i = 0; i < 15 && !accepted; ++i) {
        accepted = goal.canUse();
    }
    EXPECT_TRUE(accepted) << "once the verdict is due again";
}

TEST_F(TargetGoalsTest, OwnerGoalsFollowTheOwnersFights) {
    Ocelot& cat = world.add<Ocelot>(Vec3(2.5f, GoalWorld::kFeet, 2.5f));
    TestPlayer& owner = world.addPlayer(Vec3(-2.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& attacker = world.add(Vec3(-4.5f, GoalWorld::kFeet, 4.5f), EntityType(0x372));
    OwnerHurtByTargetGoal defend(cat);
    OwnerHurtTargetGoal join(cat);
    owner.setLastHurtByMob(&attacker);
    // Set before the strike, because the tick is what tells strikes apart: the same mob struck at
    // 5 and again at 9 counts as two strikes.
    owner.tickCount = 5;
    owner.setLastHurtMob(&other);
    // Both of the owner's fights are already recorded, so the missing owner is the only reason for
    // the two refusals.
    EXPECT_FALSE(defend.canUse()) << "wild";
    EXPECT_FALSE(join.canUse());

    cat.setOwner(owner.getOrCreateUniqueID());
    cat.setSitting(true);
    EXPECT_FALSE(defend.canUse()) << "sitting";
    cat.setSitting(false);
    ASSERT_TRUE(defend.canUse());
    defend.start();
    EXPECT_EQ(cat.getTarget(), &attacker);
    EXPECT_FALSE(join.canUse()) << "it has a target already";
    // Clears the cat's target, without which join would go on refusing.
    defend.stop();

    ASSERT_TRUE(join.canUse());
    join.start();
    EXPECT_EQ(cat.getTarget(), &other);
    join.stop();
    // stop() has cleared the target, so the refusal comes from the strike at tick 5 having been
    // used already.
    EXPECT_FALSE(join.canUse()) << "the same strike again";
    owner.tickCount = 9;
    owner.setLastHurtMob(&other);
    EXPECT_TRUE(join.canUse()) << "a new strike";

    // The cat keeps its owner's id and the fight was recorded, but the owner can no longer be
    // found through that id.
    owner.remove();
    EXPECT_FALSE(defend.canUse()) << "the owner is not in the level";
}

TEST_F(TargetGoalsTest, AGolemDefendsItsVillage) {
    IronGolem& golem = world.add<IronGolem>(Vec3(0.5f, GoalWorld::kFeet, 8.5f));
    DefendVillageTargetGoal goal(golem);
    auto village = std::make_shared<Village>(world.level);
    EXPECT_FALSE(goal.canUse()) << "no village";
    golem.village = village;
    TestPlayer& player = world.addPlayer(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
    village->modifyStanding(player.name, -15);

    // Without aggressors, bad-standing players are looked for in 1 call of 20.
    int32_t found = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        found += goal.canUse() ? 1 : 0;
    }
    // 2000 calls at 1 in 20 give about 100 finds, and the bounds leave room for chance on both
    // sides.
    EXPECT_GT(found, 60);
    EXPECT_LT(found, 150);

    village->addAggressor(other);
    // A known aggressor is taken at once, so a single call is enough here, unlike the search for
    // players.
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(golem.getTarget(), &other);

    // An aggressor it cannot reach is refused.
    wallIn(5, 0);
    // A new goal has no reach verdict from before the wall, so its first check must look for a
    // path.
    DefendVillageTargetGoal walled(golem);
    // Lifts the player's standing from -15 to 5, so that the player is not picked in place of the
    // walled-in aggressor.
    village->modifyStanding(player.name, 20);
    // Repeated because the player search comes up in only 1 call of 20; one refusal would not show
    // that the player is left alone.
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_FALSE(walled.canUse());
    }
}
