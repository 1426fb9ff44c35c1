/*
 * Checks the sit goal on an ocelot and the goals that pick the nearest or a random target. The
 * fixture's cat, owner and sit goal are shared by the tests, which change the cat's state step by
 * step and ask the goal again. The target tests place mobs at chosen distances, call canUse to
 * choose and start() to hand over the choice, then read the target back from the mob.
 */
#include "support/GoalWorld.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Ocelot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SitAndNearestTargetGoalsTest : public testing::Test {
protected:
    SitAndNearestTargetGoalsTest()
        : cat(world.add<Ocelot>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))),
          owner(world.addPlayer(Vec3(4.5f, GoalWorld::kFeet, 0.5f))), sit(cat) {
        cat.sitGoal = &sit;
    }
    // sit is declared after world and so destroyed before it. Clearing the pointer first keeps the
    // cat from pointing at a dead goal while the world is torn down.
    ~SitAndNearestTargetGoalsTest() override { cat.sitGoal = nullptr; }

    // canUse in `calls` checks.
    static int32_t uses(Goal& goal, int32_t calls) {
        // Each call is a fresh try, so the count shows how often the goal would start, which a
        // single call cannot.
        int32_t n = 0;
        for (int32_t i = 0; i < calls; ++i) {
            n += goal.canUse() ? 1 : 0;
        }
        return n;
    }

    GoalWorld world;
    Ocelot& cat;
    TestPlayer& owner;
    SitGoal sit;
};

} // namespace

TEST_F(SitAndNearestTargetGoalsTest, FlagsAndDebugWords) {
    NearestAttackableTargetGoal nearest(cat, kEntityTypePlayer, 16.0f, 0, false);
    NonTameRandomTargetGoal nonTame(cat, kEntityTypePlayer, 16.0f, 0, false);
    for (auto [goal, flags, word] : {std::tuple<Goal*, int32_t, std::string>{&sit, 5, "Sit"},
                                     {&nearest, 1, "NearestAttackableTarget"},
                                     {&nonTame, 1, "NearestAttackableTarget"}}) {
        std::string text;
        goal->appendDebugInfo(text);
        EXPECT_EQ(text, word);
        EXPECT_EQ(goal->getRequiredControlFlags(), flags) << word;
    }
}

TEST_F(SitAndNearestTargetGoalsTest, ATameAnimalSitsOnDryGroundWhenToldOrAlone) {
    EXPECT_FALSE(sit.canUse()) << "wild";
    cat.setOwner(owner.getOrCreateUniqueID());
    EXPECT_FALSE(sit.canUse()) << "the owner is here and gave no order";
    sit.setSitOrder(true);
    // The order stays given while each obstacle is set alone and removed before the next, so every
    // refusal has one cause.
    cat.wasInWater = true;
    EXPECT_FALSE(sit.canUse()) << "in water";
    cat.wasInWater = false;
    cat.onGround = false;
    EXPECT_FALSE(sit.canUse()) << "in the air";
    cat.onGround = true;
    ASSERT_TRUE(sit.canUse());

    // Gives the cat a path first, so that isDone() afterwards shows that start() ended it.
    cat.getNavigation().moveTo(6.5f, GoalWorld::kFeet, 0.5f, 1.0f);
    sit.start();
    EXPECT_TRUE(cat.getNavigation().isDone()) << "stops";
    EXPECT_TRUE(cat.isSitting());
    EXPECT_TRUE(sit.canContinueToUse());

    cat.onGround = false;
    EXPECT_FALSE(sit.canContinueToUse()) << "knocked into the air";
    sit.stop();
    EXPECT_FALSE(cat.isSitting());
    EXPECT_FALSE(sit.getSitOrder()) << "standing up clears the order";
    cat.onGround = true;
    EXPECT_FALSE(sit.canUse()) << "stays standing while the owner is here";

    // The order is still cleared at this point, so the owner's absence is the only thing that
    // changes the answer.
    owner.remove();
    EXPECT_TRUE(sit.canUse()) << "the owner is away: sits regardless";
}

TEST_F(SitAndNearestTargetGoalsTest, TheNearestTargetSearchRunsOnOneCheckInTheInterval) {
    GoalMob& mob = world.add(Vec3(-4.5f, GoalWorld::kFeet, 0.5f));
    NearestAttackableTargetGoal every(mob, kEntityTypePlayer, 16.0f, 0, false);
    EXPECT_EQ(uses(every, 100), 100);
    NearestAttackableTargetGoal sometimes(mob, kEntityTypePlayer, 16.0f, 4, false);
    // An interval of 4 lets about 1 check in 4 search, so about 500 of 2000 succeed; an interval
    // of 0 searched on every check above.
    const int32_t n = uses(sometimes, 2000);
    EXPECT_GT(n, 400);
    EXPECT_LT(n, 600);

    ASSERT_TRUE(every.canUse());
    every.start();
    EXPECT_EQ(mob.getTarget(), &owner);
    owner.abilities.invulnerable = true;
    EXPECT_EQ(uses(every, 10), 0) << "only attackable players";
    EXPECT_FALSE(every.canContinueToUse());
}

TEST_F(SitAndNearestTargetGoalsTest, ACategoryMaskFindsTheNearestOfItsKindWithoutFallback) {
    GoalMob& mob = world.add(Vec3(-4.5f, GoalWorld::kFeet, 8.5f));
    GoalMob& near = world.add(Vec3(-1.5f, GoalWorld::kFeet, 8.5f), EntityType(0xB70));
    GoalMob& far = world.add(Vec3(5.5f, GoalWorld::kFeet, 8.5f), EntityType(0xB71));
    world.add(Vec3(-3.5f, GoalWorld::kFeet, 8.5f), EntityType(0x372)); // no monster
    // Seen from the mob at x -4.5, near is 3 away and far is 10. The mob of type 0x372, only 1
    // away, would win if the category were ignored.
    NearestAttackableTargetGoal goal(mob, kMobCategoryMonster, 4.0f, 0, false);
    ASSERT_TRUE(goal.canUse()) << "the follow range (16), not the within distance (4)";
    goal.start();
    EXPECT_EQ(mob.getTarget(), &near);
    // far is still in range and would be accepted, as the end of the test shows, so a refusal here
    // means the search stops at the nearest.
    mob.refused = near.type;
    EXPECT_FALSE(goal.canUse()) << "the nearest is refused: no second choice";
    // 31 away from the mob, beyond the follow range of 16, which leaves far as the nearest
    // monster.
    near.setPos(Vec3(26.5f, GoalWorld::kFeet, 8.5f)); // out of range
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(mob.getTarget(), &far);
}

TEST_F(SitAndNearestTargetGoalsTest, OnlyAWildAnimalPicksRandomTargets) {
    GoalMob& prey = world.add(Vec3(-3.5f, GoalWorld::kFeet, 0.5f), EntityType(0x372));
    NonTameRandomTargetGoal goal(cat, 0x372, 16.0f, 0, false);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(cat.getTarget(), &prey);
    // Taming changes only the choosing: the same goal with the same prey in place now refuses to
    // start.
    cat.setOwner(owner.getOrCreateUniqueID());
    EXPECT_FALSE(goal.canUse());
    EXPECT_TRUE(goal.canContinueToUse()) << "a target chosen while wild stays";
}
