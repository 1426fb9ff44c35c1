/*
 * Drives the movement and looking goals of mobs one at a time, calling canUse, start,
 * canContinueToUse, tick and stop directly on a goal. A test places mobs and players in a
 * GoalWorld, polls the goal and reads the outcome from the mob's navigation, look control or jump
 * control. Many goals act by chance, so the helpers repeat canUse up to a limit: a goal that
 * should act gets many tries, and one that should refuse must refuse them all. The world itself is
 * not ticked, so mobs stay where add or setPos put them.
 */
#include "support/GoalWorld.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/goal/AvoidMobTypeGoal.h"
#include "world/entity/ai/goal/FleeSunGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MoveTowardsRestrictionGoal.h"
#include "world/entity/ai/goal/PanicGoal.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/RestrictSunGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Ocelot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A navigation whose paths to points end one tile across from the point
// (`across` 1 along z, or 0 in the same column but one tile higher).
class ShiftedPathNavigation : public PathNavigation {
public:
    using PathNavigation::createPath;
    using PathNavigation::PathNavigation;
    // Ignores the terrain: the path has two nodes, the fixed start (0, 64, 0) and the shifted end.
    // A request for tile (5, 64, 3) ends at (5, 64, 4) with across 1 and at (5, 65, 3) with across
    // 0.
    std::unique_ptr<Path> createPath(float x, float y, float z) override {
        const TilePos end(x, y, z);
        std::vector<PathNode> nodes{PathNode(0, 64, 0), PathNode(end.x, end.y + 1 - across, end.z + across)};
        return std::make_unique<Path>(std::move(nodes));
    }
    int32_t across = 1;
};

class WanderingGoalsTest : public testing::Test {
protected:
    // canUse until it answers true; the calls taken, or 0 when it never did.
    static int32_t callsUntilUse(Goal& goal, int32_t limit) {
        // Counting starts at 1 so that a use on the very first call differs from the 0 that means
        // never.
        for (int32_t i = 1; i <= limit; ++i) {
            if (goal.canUse()) {
                return i;
            }
        }
        return 0;
    }
    // Starts the goal whenever it wants to until the navigation takes its
    // spot (the random spots include some without a path); false when it
    // never did.
    static bool startUntilMoving(Goal& goal, Mob& mob, int32_t limit) {
        // The navigation must be idle on entry: one already under way ends the loop at once and
        // gives true without a start.
        for (int32_t i = 0; i < limit && mob.getNavigation().isDone(); ++i) {
            if (goal.canUse()) {
                goal.start();
            }
        }
        return !mob.getNavigation().isDone();
    }
    // Where the navigation's path ends.
    static TilePos pathEnd(Mob& mob) {
        // EXPECT rather than ASSERT, because ASSERT needs a void function; the fallback below
        // keeps a missing path from being dereferenced.
        const Path* path = mob.getNavigation().getPath();
        EXPECT_NE(path, nullptr);
        return path != nullptr ? path->last().pos() : TilePos();
    }

    GoalWorld world;
};

} // namespace

TEST_F(WanderingGoalsTest, FlagsAndDebugWords) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    struct Case {
        std::unique_ptr<Goal> goal;
        int32_t flags;
        std::string word;
    };
    // The flags are compared as a whole, so a goal listed with 3 must ask for both bits 1 and 2,
    // and one listed with 0 for none.
    Case cases[] = {
        {std::make_unique<RandomStrollGoal>(mob, 1.0f), 3, "RandomStroll"},
        {std::make_unique<RandomLookAroundGoal>(mob), 3, "RandomLookAround"},
        {std::make_unique<LookAtPlayerGoal>(mob, 8.0f), 2, "LookAtPlayer"},
        {std::make_unique<LookAtMobGoal>(mob, 8.0f, 0x70F), 2, "LookAtMob"},
        {std::make_unique<InteractGoal>(mob, 8.0f, 0x70F, 0.02f), 3, "Interact[ Villager ]"},
        {std::make_unique<FloatGoal>(mob), 4, "Float"},
        {std::make_unique<PanicGoal>(mob, 1.0f), 1, "Panic"},
        {std::make_unique<FleeSunGoal>(mob, 1.0f), 1, "FleeSunGoal"},
        {std::make_unique<RestrictSunGoal>(mob), 0, "RestrictSun"},
        {std::make_unique<MoveTowardsRestrictionGoal>(mob, 1.0f), 1, "MoveTowardsRestriction"},
        {std::make_unique<AvoidMobTypeGoal>(mob, 0xB00, 8.0f), 1, "AvoidMobType"},
    };
    for (Case& c : cases) {
        // A fresh string for each goal, since appendDebugInfo adds to what is there.
        std::string word;
        c.goal->appendDebugInfo(word);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(c.goal->getRequiredControlFlags(), c.flags) << c.word;
    }
    // No goal was polled or started above: building the FloatGoal is enough to set this.
    EXPECT_TRUE(mob.getNavigation().canFloat) << "the float goal lets paths start in liquids";
}

TEST_F(WanderingGoalsTest, StrollingNeedsAMobThatIsNotIdleForLong) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    RandomStrollGoal goal(mob, 1.0f);
    // The limit itself already counts as too idle; one less, further down, lets the same goal run.
    mob.idleCounter = RandomStrollGoal::kMaxIdle;
    EXPECT_EQ(callsUntilUse(goal, 3000), 0) << "never, however long";

    mob.idleCounter = RandomStrollGoal::kMaxIdle - 1;
    ASSERT_TRUE(startUntilMoving(goal, mob, 20000));
    ASSERT_TRUE(goal.canContinueToUse());
    const TilePos end = pathEnd(mob);
    // The mob stands in tile x 0, z 0, so the end's coordinates are themselves the distance
    // strolled along each axis.
    EXPECT_LE(std::abs(end.x), 10);
    EXPECT_LE(std::abs(end.z), 10);
    mob.getNavigation().stop();
    EXPECT_FALSE(goal.canContinueToUse());
}

TEST_F(WanderingGoalsTest, LookingAroundLasts21To40Ticks) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    RandomLookAroundGoal goal(mob);
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        world.level.random.setSeed(seed);
        ASSERT_GT(callsUntilUse(goal, 2000), 0);
        goal.start();
        int32_t ticks = 0;
        // canContinueToUse is asked before each tick, so ticks is the number the goal really ran;
        // the cap of 100 ends the loop if the goal never gives up.
        while (goal.canContinueToUse() && ticks < 100) {
            goal.tick();
            ++ticks;
        }
        EXPECT_GE(ticks, 21);
        EXPECT_LE(ticks, 40);
        const LookControl& look = mob.getLookControl();
        const float dx = look.wantedX - mob.pos.x;
        const float dz = look.wantedZ - mob.pos.z;
        EXPECT_NEAR(dx * dx + dz * dz, 1.0f, 1e-3f) << "a point one tile away";
        EXPECT_FLOAT_EQ(look.wantedY, mob.pos.y + mob.getHeadHeight());
    }
}

TEST_F(WanderingGoalsTest, WatchingAPlayerUsesASphereAndWatchingMobsABox) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // 8 tiles along each axis: about 13.9 away, inside the box of 8.
    const Vec3 corner(7.5f, GoalWorld::kFeet + 7.0f, 7.5f);
    // Mob and player share the corner, so the answers below differ through the goals alone. It is
    // 7 away on each axis, within 8, but the straight distance is the square root of 147, about
    // 12.1.
    GoalMob& other = world.add(corner, EntityType(0x371));
    TestPlayer& player = world.addPlayer(corner);

    // The last argument is the chance per call; 1 takes the randomness out, so a single canUse
    // decides.
    LookAtPlayerGoal players(mob, 8.0f, 1.0f);
    EXPECT_FALSE(players.canUse()) << "beyond the look distance";
    LookAtMobGoal mobs(mob, 8.0f, 0x371, 1.0f);
    EXPECT_TRUE(mobs.canUse()) << "within the box";
    LookAtMobGoal playersByType(mob, 8.0f, kEntityTypePlayer, 1.0f);
    EXPECT_FALSE(playersByType.canUse()) << "the player type asks for the sphere";

    player.setPos(Vec3(4.5f, GoalWorld::kFeet, 0.5f));
    ASSERT_TRUE(players.canUse());
    players.start();
    int32_t ticks = 0;
    while (players.canContinueToUse() && ticks < 200) {
        players.tick();
        ++ticks;
    }
    EXPECT_GE(ticks, 40);
    EXPECT_LT(ticks, 80);
    ASSERT_TRUE(mob.getLookControl().hasWanted());
    EXPECT_FLOAT_EQ(mob.getLookControl().wantedY, player.pos.y + player.getHeadHeight()) << "at its eyes";

    // The loop above used up the look time. Starting again gives a new one, so the refusal at 8.5
    // tiles comes from the distance.
    players.start();
    player.setPos(Vec3(9.0f, GoalWorld::kFeet, 0.5f));
    EXPECT_FALSE(players.canContinueToUse()) << "it walked out of range";

    // A mob of the watched type never picks itself.
    other.remove();
    // The watcher is now the one mob of this type left.
    LookAtMobGoal ownKind(mob, 8.0f, GoalMob::kType, 1.0f);
    EXPECT_FALSE(ownKind.canUse());
}

TEST_F(WanderingGoalsTest, LookingAtPlayersStartsAboutOnceIn50Steps) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    LookAtPlayerGoal goal(mob, 8.0f);
    int32_t starts = 0;
    // A chance of 1 in 50 gives about 100 starts in 5000 calls. The goal is never started, so each
    // call is a new draw, and bounds 40 to either side are about four standard deviations away.
    for (int32_t i = 0; i < 5000; ++i) {
        starts += goal.canUse() ? 1 : 0;
    }
    EXPECT_GT(starts, 60);
    EXPECT_LT(starts, 140);
}

TEST_F(WanderingGoalsTest, FloatingJumpsInLiquidsOnFourStepsInFive) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    FloatGoal goal(mob);
    EXPECT_FALSE(goal.canUse());
    mob.wasInWater = true;
    ASSERT_TRUE(goal.canUse());
    int32_t jumps = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        goal.tick();
        // Read before the jump control ticks, which uses the request up; otherwise one jump could
        // be counted again in the next step. About 800 of the 1000 steps should jump.
        jumps += mob.getJumpControl().isJumping() ? 1 : 0;
        mob.getJumpControl().tick();
    }
    EXPECT_GT(jumps, 740);
    EXPECT_LT(jumps, 860);
}

TEST_F(WanderingGoalsTest, PanicRunsOnlyAfterAHitAndStaysNear) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& attacker = world.add(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    PanicGoal goal(mob, 1.25f);
    EXPECT_FALSE(goal.canUse());
    mob.setLastHurtByMob(&attacker);
    ASSERT_TRUE(goal.canUse());
    // A true canUse does not promise a path, so the start is retried.
    ASSERT_TRUE(startUntilMoving(goal, mob, 50));
    EXPECT_EQ(mob.getNavigation().getSpeed(), 1.25f);
    const TilePos end = pathEnd(mob);
    EXPECT_LE(std::abs(end.x), 5);
    EXPECT_LE(std::abs(end.z), 5);
}

TEST_F(WanderingGoalsTest, FleeingTheSunNeedsDayFireOpenSkyAndShade) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // Only tiles at the floor's surface or above count as hiding places.
    mob.rate = [](const TilePos& at) { return at.y >= 64 ? -1.0f : 1.0f; };
    FleeSunGoal goal(mob, 1.0f);
    // The sheet spans 25 by 25 tiles, and on false clears it. The hole is cut last, or the fill
    // would cover it, and puts the mob itself under open sky.
    auto roof = [&](bool on) {
        world.fill({-12, 70, -12}, {12, 70, 12}, FullTile(on ? Tile::stone->id : 0, 0));
        world.fill({0, 70, 0}, {0, 70, 0}, FullTile(0, 0)); // a hole over the mob
    };
    struct Case {
        const char* name;
        bool day, fire, roofed, holeClosed, uses;
    };
    // The cases share one world and one goal, so each sets day, fire and roof anew. The first
    // meets every condition; the others each miss one.
    for (const Case& c :
         {Case{"shade nearby", true, true, true, false, true}, Case{"night", false, true, true, false, false},
          Case{"not burning", true, false, true, false, false},
          Case{"under the roof", true, true, true, true, false},
          Case{"no shade: open sky is at the height map", true, true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        world.setDay(c.day);
        mob.fireTicks = c.fire ? 100 : 0;
        roof(c.roofed);
        // Has to follow roof, which reopens the hole on every call.
        if (c.holeClosed) {
            world.fill({0, 70, 0}, {0, 70, 0}, FullTile(Tile::stone->id, 0));
        }
        // The same seed for each case, so a different answer comes from the changed condition and
        // not from other draws.
        world.level.random.setSeed(11);
        EXPECT_EQ(callsUntilUse(goal, 20) > 0, c.uses);
    }

    // Below y 0 neither the chunk nor its height map is asked: spots in the
    // missing chunks past x 31 count there.
    roof(false);
    world.fill({28, 0, 0}, {28, GoalWorld::kFloor, 0}, FullTile(0, 0)); // a shaft to the bottom
    // Day and fire are still on from the last case. Standing at y 1 brings tiles below y 0 within
    // reach of the random spots.
    mob.setPos(Vec3(28.5f, 1.0f, 0.5f));
    mob.rate = [](const TilePos& at) { return at.x >= 32 ? -1.0f : 1.0f; };
    EXPECT_GT(callsUntilUse(goal, 200), 0);
    // The y condition is the one change. As no spot passes now, those accepted a moment ago must
    // have lain below y 0.
    mob.rate = [](const TilePos& at) { return at.x >= 32 && at.y >= 0 ? -1.0f : 1.0f; };
    EXPECT_EQ(callsUntilUse(goal, 200), 0) << "at y 0 and above a missing chunk rejects the spot";
}

TEST_F(WanderingGoalsTest, RestrictSunHoldsForTheDay) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    RestrictSunGoal goal(mob);
    world.setDay(true);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    // The flag lives in the navigation and outlasts the goal's run, so stop has to clear it; until
    // then paths are cut short at sunlit nodes.
    EXPECT_TRUE(mob.getNavigation().avoidSun);
    world.setDay(false);
    EXPECT_FALSE(goal.canContinueToUse()) << "dusk";
    goal.stop();
    EXPECT_FALSE(mob.getNavigation().avoidSun);
}

TEST_F(WanderingGoalsTest, MovingHomeRunsOnlyOutsideTheRestriction) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    MoveTowardsRestrictionGoal goal(mob, 1.0f);
    EXPECT_EQ(callsUntilUse(goal, 50), 0) << "no restriction: always within";
    // The centre is 12 tiles away and the radius 4, so the mob is outside. The later centre, 2
    // away with radius 6, puts it inside without a move.
    mob.restrictTo(TilePos(12, 64, 0), 4.0f);
    ASSERT_TRUE(startUntilMoving(goal, mob, 50));
    EXPECT_GT(pathEnd(mob).x, 0) << "toward the centre";
    mob.restrictTo(TilePos(2, 64, 0), 6.0f);
    EXPECT_EQ(callsUntilUse(goal, 50), 0);
}

TEST_F(WanderingGoalsTest, AvoidingFleesFartherAndSprintsWithin7) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& monster = world.add(Vec3(4.5f, GoalWorld::kFeet, 0.5f), EntityType(0x371));
    AvoidMobTypeGoal goal(mob, 0x371, 8.0f, 0.8f, 1.33f);
    // canUse has already chosen the spot and checked its path, so a single start is enough here.
    ASSERT_GT(callsUntilUse(goal, 50), 0);
    goal.start();
    ASSERT_TRUE(goal.canContinueToUse());
    const TilePos end = pathEnd(mob);
    // Half a tile is added to measure from the centre of the end tile. The bound of 16 is the
    // square of the 4 tiles between mob and monster.
    const float ex = static_cast<float>(end.x) + 0.5f - monster.pos.x;
    const float ez = static_cast<float>(end.z) + 0.5f - monster.pos.z;
    EXPECT_GE(ex * ex + ez * ez, 16.0f) << "not nearer to it than the mob was";
    EXPECT_EQ(mob.getNavigation().getSpeed(), 0.8f);
    // tick picks the speed from the present distance: 4 tiles give the sprint, and 7.6 - 0.5 = 7.1
    // gives the walk again.
    goal.tick();
    EXPECT_EQ(mob.getNavigation().getSpeed(), 1.33f) << "4 tiles away";
    monster.setPos(Vec3(7.6f, GoalWorld::kFeet, 0.5f));
    goal.tick();
    EXPECT_EQ(mob.getNavigation().getSpeed(), 0.8f) << "beyond 7";

    monster.remove();
    AvoidMobTypeGoal again(mob, 0x371, 8.0f);
    EXPECT_EQ(callsUntilUse(again, 20), 0) << "nothing left to avoid";
}

TEST_F(WanderingGoalsTest, ATameAnimalIgnoresPlayersItWouldAvoid) {
    Ocelot& cat = world.add<Ocelot>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    TestPlayer& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    AvoidMobTypeGoal goal(cat, kEntityTypePlayer, 16.0f);
    EXPECT_GT(callsUntilUse(goal, 50), 0) << "wild: runs";
    // Goal, player and distance stay the same, so ownership alone changes the answer.
    cat.setOwner(player.getOrCreateUniqueID());
    EXPECT_EQ(callsUntilUse(goal, 50), 0) << "tame: ignores players";
}

TEST_F(WanderingGoalsTest, AvoidingRefusesAPathThatEndsInAnotherColumn) {
    GoalMob& mob = world.add(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    world.add(Vec3(4.5f, GoalWorld::kFeet, 0.5f), EntityType(0x371));
    auto shifted = std::make_unique<ShiftedPathNavigation>(mob);
    // Taken before the pointer moves into the mob, which owns the navigation from then on; the
    // test needs it to change across later.
    ShiftedPathNavigation& navigation = *shifted;
    mob.navigation = std::move(shifted);
    AvoidMobTypeGoal goal(mob, 0x371, 8.0f);
    EXPECT_EQ(callsUntilUse(goal, 50), 0) << "one tile across";
    navigation.across = 0;
    EXPECT_GT(callsUntilUse(goal, 50), 0) << "the same column; the height does not count";
}
