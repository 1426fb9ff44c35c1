/*
 * Checks when a mob sets off for the inside of a village door and what it remembers of the trip.
 * canUse both passes by chance and picks the door, so startsSoon repeats it and leaves the goal
 * ready for start(). start() makes the path, and stop() records the place that later checks
 * compare the mob's position with.
 */
#include "world/entity/ai/goal/MoveIndoorsGoal.h"
#include "support/GoalWorld.h"
#include "support/ScopedVillages.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/Weather.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A village centred on (8, 64, 8), radius 32, with one door at (8, 64, 8)
// whose inside is 2 along x.
class MoveIndoorsGoalTest : public testing::Test {
protected:
    MoveIndoorsGoalTest() : mob(world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f))), goal(mob, 0.8f) {
        villages.one(TilePos(8, 64, 8), 32);
        world.setDay(false);
    }
    // Whether the goal starts within 1000 checks (each passes 1 in 50).
    bool startsSoon() {
        // At 1 in 50, the chance of 1000 misses in a row is 0.98^1000, about 2 in a billion, so
        // false means that a condition refuses.
        for (int i = 0; i < 1000; ++i) {
            if (goal.canUse()) {
                return true;
            }
        }
        return false;
    }
    void rain(float level) {
        Weather& weather = world.dimension->getWeather();
        weather.rain = weather.oRain = level;
    }

    GoalWorld world;
    ScopedVillages villages{world.level};
    GoalMob& mob;
    MoveIndoorsGoal goal;
};

} // namespace

TEST_F(MoveIndoorsGoalTest, ItGoesOnlyAtNightOrInRainAndUnderASky) {
    world.setDay(true);
    EXPECT_FALSE(startsSoon()) << "a dry day";
    rain(0.5f);
    EXPECT_TRUE(startsSoon()) << "a rainy day";
    rain(0.0f);
    world.setDay(false);
    EXPECT_TRUE(startsSoon()) << "night";
    // It is still night, which has just passed, so noSky alone can cause the refusal.
    world.dimension->noSky = true;
    EXPECT_FALSE(startsSoon()) << "no sky";
    world.dimension->noSky = false;
    std::string word;
    goal.appendDebugInfo(word);
    EXPECT_EQ(word, "MoveIndoors");
    EXPECT_EQ(goal.getRequiredControlFlags(), Goal::kFlagMove);
}

TEST_F(MoveIndoorsGoalTest, TheVillageMustBeWithin14PlusItsRadiusAndTheDoorWithin16) {
    // The limit is 14 + 32 = 46 from the centre at x 8. This spot is 92.5 away; the next, at x
    // 30.5, is 22.5 away and passes it, but fails the door's limit of 16.
    mob.setPos(Vec3(100.5f, GoalWorld::kFeet, 8.5f));
    EXPECT_FALSE(startsSoon()) << "no village that near";
    mob.setPos(Vec3(30.5f, GoalWorld::kFeet, 8.5f));
    EXPECT_FALSE(startsSoon()) << "the village, but its door is 22 away";
    villages.replace(nullptr);
    mob.setPos(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    EXPECT_FALSE(startsSoon()) << "no villages at all";
}

TEST_F(MoveIndoorsGoalTest, ItWalksToTheDoorsInsideAndNotAgainWhileStandingThere) {
    ASSERT_TRUE(startsSoon());
    goal.start();
    EXPECT_FALSE(mob.getNavigation().isDone()) << "a path to (10.5, 64, 8.5)";
    EXPECT_TRUE(goal.canContinueToUse());
    // Nothing is recorded while the goal runs. stop() then stores the door's x of 8 plus 2, which
    // is 10.
    EXPECT_EQ(goal.getInsideX(), -1);
    goal.stop();
    EXPECT_EQ(goal.getInsideX(), 10);
    EXPECT_EQ(goal.getInsideZ(), 8);

    // The path ended at z 8.5. This spot is 0.5 from there, the next one 2.5, on either side of
    // the limit of 2.
    mob.setPos(Vec3(10.5f, GoalWorld::kFeet, 9.0f));
    EXPECT_FALSE(startsSoon()) << "within 2 of where it went";
    mob.setPos(Vec3(10.5f, GoalWorld::kFeet, 11.0f));
    EXPECT_TRUE(startsSoon());
}

TEST_F(MoveIndoorsGoalTest, ADoorTheVillageDropsWhileTheGoalRunsIsStillReadAtStop) {
    ASSERT_TRUE(startsSoon());
    goal.start();
    // The village and its doors go.
    villages.replace(std::make_unique<Villages>(world.level));
    // The inside is recorded only now, after the village is gone, so the goal itself has to keep
    // the picked door alive until stop().
    goal.stop();
    EXPECT_EQ(goal.getInsideX(), 10);
    EXPECT_EQ(goal.getInsideZ(), 8);
}
