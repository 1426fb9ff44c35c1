/*
 * Drives three enderman goals by hand against one EnderMan in a goal world and checks what they
 * leave behind: target, attributes, sounds, position, carried tile and tiles in the region. The
 * tests call canUse, start, tick and stop themselves, so a goal moves on only when a test ticks
 * it. The look goal goes through two stages, a stare that must hold for kAggroTicks and then the
 * pursuit with its teleports. Where chance decides, a test repeats the call and checks bounds or
 * the contents of a box instead of one fixed outcome.
 */
#include "world/entity/ai/goal/EndermanLeaveBlockGoal.h"
#include "world/entity/ai/goal/EndermanLookForPlayerGoal.h"
#include "world/entity/ai/goal/EndermanTakeBlockGoal.h"

#include "support/GoalWorld.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/entity/monster/EnderMan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An enderman at (0.5, 64, 0.5) on the stone floor of a goal world.
class EndermanGoalsTest : public testing::Test {
protected:
    EndermanGoalsTest() : enderman(world.add<EnderMan>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) {}

    // A player whose feet are at `feet`, facing along the yaw (180: -z).
    TestPlayer& playerAt(const Vec3& feet, float yaw) {
        TestPlayer& player = world.addPlayer(feet);
        face(player, yaw);
        return player;
    }
    static void face(Entity& entity, float yaw) {
        entity.setRot(yaw, 0.0f);
        // The O pair gets the same angles as the current rotation, so code that blends the two
        // sees one fixed direction.
        entity.yRotO = yaw;
        entity.xRotO = 0.0f;
    }
    int32_t countSounds(const std::string& name) const {
        // Counts exact matches among the sounds recorded so far, so a sound played twice by
        // mistake would show as 2.
        const std::vector<std::string> names = world.effects.soundNames();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
    }
    AttributeInstance& speed() { return enderman.getAttribute(SharedAttributes::movementSpeed); }
    // Ticks the goal through the 5-tick aggro time.
    void confirm(EndermanLookForPlayerGoal& goal) {
        // Needs start() first, which sets aggroTime to 5: four ticks leave the target unset and
        // the fifth sets it.
        for (int32_t i = 0; i < EndermanLookForPlayerGoal::kAggroTicks; ++i) {
            goal.tick();
        }
    }
    // The positions in the box whose tile is `tile`.
    std::vector<TilePos> where(const TilePos& min, const TilePos& max, TileID tile) {
        // Both corners are included, so (-2, 64, -2) to (2, 66, 2) covers 5 * 3 * 5 = 75
        // positions. Only the id is compared; data must be checked separately.
        std::vector<TilePos> found;
        for (int x = min.x; x <= max.x; ++x) {
            for (int y = min.y; y <= max.y; ++y) {
                for (int z = min.z; z <= max.z; ++z) {
                    if (world.region->getTile(x, y, z) == tile) {
                        found.emplace_back(x, y, z);
                    }
                }
            }
        }
        return found;
    }

    // Chunks -3..3: room for the random teleports.
    GoalWorld world{3};
    // Bound to a mob that lives in world, so world has to stay declared above it: members are
    // initialised in declaration order.
    EnderMan& enderman;
};

} // namespace

TEST_F(EndermanGoalsTest, AConfirmedStareTurnsIntoAnAttackWithScreamAndBoost) {
    // The player stands 6 away and looks straight at the enderman. That is outside the 4 within
    // which a staring target makes it teleport, so no jump disturbs the checks.
    TestPlayer& player = playerAt(Vec3(0.5f, GoalWorld::kFeet, 6.5f), 180.0f);
    EndermanLookForPlayerGoal goal(enderman);
    EXPECT_EQ(goal.getRequiredControlFlags(), 1);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_EQ(goal.aggroTime, 5);
    EXPECT_TRUE(goal.canContinueToUse());
    EXPECT_TRUE(enderman.aggressive) << "the stare holds";
    // Runs ticks 1 to 4, which must leave the target at -1; the fifth, after the loop, sets it.
    for (int32_t i = 1; i < EndermanLookForPlayerGoal::kAggroTicks; ++i) {
        goal.tick();
        EXPECT_EQ(enderman.target, -1) << "tick " << i;
    }
    goal.tick();
    EXPECT_EQ(enderman.getTarget(), &player);
    EXPECT_TRUE(enderman.isScreaming());
    EXPECT_EQ(countSounds("mob.endermen.stare"), 1);
    EXPECT_TRUE(speed().hasModifier(SharedModifiers::attackingSpeedBoost));
    // The current value alone would not show the boost. It is visible in hasModifier and in the
    // minimum, which is 0.15 here and 0 again after stop().
    EXPECT_FLOAT_EQ(speed().getCurrentValue(), 0.3f) << "no faster";
    EXPECT_FLOAT_EQ(speed().getMinValue(), 0.15f);

    // stop() must undo all that the attack set up: the modifier, the scream and the target.
    goal.stop();
    EXPECT_FALSE(speed().hasModifier(SharedModifiers::attackingSpeedBoost));
    EXPECT_FLOAT_EQ(speed().getMinValue(), 0.0f);
    EXPECT_FALSE(enderman.isScreaming());
    EXPECT_EQ(enderman.target, -1);
}

TEST_F(EndermanGoalsTest, LookingAwayBeforeTheStareHoldsEndsTheGoal) {
    TestPlayer& player = playerAt(Vec3(0.5f, GoalWorld::kFeet, 6.5f), 180.0f);
    EndermanLookForPlayerGoal goal(enderman);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    // Yaw 0 faces +z, away from the enderman. In the test above the same calls, with the player
    // still facing it, leave aggressive true.
    face(player, 0.0f);
    EXPECT_FALSE(goal.canContinueToUse());
    EXPECT_FALSE(enderman.aggressive);

    // A player's hit provokes it: no stare is asked then.
    enderman.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, player), 1);
    ASSERT_TRUE(enderman.aggressive);
    // The player still looks away, so only the aggressive state caused by the hit can carry the
    // goal from here to a target.
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_TRUE(goal.canContinueToUse());
    confirm(goal);
    EXPECT_EQ(enderman.getTarget(), &player);
}

TEST_F(EndermanGoalsTest, AStaringTargetWithin4MakesItTeleportAway) {
    TestPlayer& player = playerAt(Vec3(0.5f, GoalWorld::kFeet, 3.5f), 180.0f);
    EndermanLookForPlayerGoal goal(enderman);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    ASSERT_TRUE(goal.canContinueToUse());
    confirm(goal);
    ASSERT_EQ(enderman.getTarget(), &player);
    const Vec3 old = enderman.pos;
    // A value other than 0 goes in first, so that the 0 after the tick proves the teleport reset
    // the counter.
    goal.teleportTime = 12;
    goal.tick();
    EXPECT_NE(enderman.pos, old);
    EXPECT_EQ(goal.teleportTime, 0);
}

TEST_F(EndermanGoalsTest, AFarTargetDrawsItCloserFromThe31stTick) {
    TestPlayer& player = playerAt(Vec3(0.5f, GoalWorld::kFeet, 20.5f), 0.0f); // looking away
    // Stands in for the stare, which this player, 20 away and turned from the enderman, does not
    // give.
    enderman.aggressive = true;
    EndermanLookForPlayerGoal goal(enderman);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    confirm(goal);
    ASSERT_EQ(enderman.getTarget(), &player);
    const Vec3 old = enderman.pos;
    // Whether a tick drew from the enderman's generator: a teleport try.
    const auto tickTries = [&] {
        // Two copies of the generator are taken around the tick and one number is drawn from each.
        // Equal numbers mean the tick drew nothing. Since only the copies are drawn from here, the
        // enderman's own sequence is not disturbed.
        Random before = enderman.random;
        goal.tick();
        Random after = enderman.random;
        return before._genRandInt32() != after._genRandInt32();
    };
    for (int32_t i = 1; i <= EndermanLookForPlayerGoal::kTeleportDelay; ++i) {
        ASSERT_FALSE(tickTries()) << "tick " << i;
    }
    EXPECT_EQ(goal.teleportTime, 30);
    EXPECT_TRUE(tickTries()) << "the first try on the 31st tick";
    // A try can fail to land, so up to 28 more ticks are allowed. The position is tested before
    // each tick, so none runs after the landing and teleportTime can still be read as 0.
    for (int32_t tick = 32; tick < 60 && enderman.pos == old; ++tick) {
        EXPECT_TRUE(tickTries()) << "one try on every further tick until one lands: " << tick;
    }
    EXPECT_EQ(goal.teleportTime, 0);
    EXPECT_LT(enderman.pos.distanceToSqr(player.pos), old.distanceToSqr(player.pos));
}

TEST_F(EndermanGoalsTest, TakeGoalPicksUpOnlyCarriableTilesOnce) {
    struct Case {
        FullTile tile;
        bool taken;
    };
    for (const Case c :
         {Case{FullTile(12, 1), true}, Case{FullTile(82, 0), true}, Case{FullTile(1, 0), false},
          Case{FullTile(4, 0), false}, Case{FullTile(35, 3), false}}) {
        SCOPED_TRACE(int(c.tile.id));
        enderman.setCarriedTile(FullTile(0, 0));
        // Refills the holes of the case before. With one kind of tile in the whole box, a single
        // tick decides the case whichever position it picks.
        world.fill({-2, 64, -2}, {2, 66, 2}, c.tile);
        EndermanTakeBlockGoal goal(enderman);
        EXPECT_EQ(goal.getRequiredControlFlags(), 0);
        goal.tick();
        const std::vector<TilePos> holes = where({-2, 64, -2}, {2, 66, 2}, 0);
        if (c.taken) {
            EXPECT_EQ(enderman.getCarriedTile(), c.tile);
            EXPECT_EQ(holes.size(), 1u);
            goal.tick(); // canUse refuses it now; the tick itself would still look
            // canUse passes only about 1 time in 20 even with empty hands, so one refusal would
            // prove nothing. In 200 checks about 10 would pass if the carried tile did not forbid
            // it.
            for (int32_t i = 0; i < 200; ++i) {
                EXPECT_FALSE(goal.canUse());
            }
        } else {
            EXPECT_EQ(enderman.getCarriedTile(), FullTile(0, 0));
            EXPECT_TRUE(holes.empty());
        }
    }
    enderman.setCarriedTile(FullTile(0, 0));
    EndermanTakeBlockGoal goal(enderman);
    // With empty hands only chance decides: 2000 checks at 1 in 20 give about 100, and the bounds
    // leave room on both sides.
    int32_t uses = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        uses += goal.canUse() ? 1 : 0;
    }
    EXPECT_GT(uses, 50);
    EXPECT_LT(uses, 160) << "about 1 in 20";
}

TEST_F(EndermanGoalsTest, LeaveGoalPutsTheTileOnSolidGroundOnly) {
    enderman.setCarriedTile(FullTile(12, 1));
    EndermanLeaveBlockGoal goal(enderman);
    EXPECT_EQ(goal.getRequiredControlFlags(), 0);
    // Flowers at the feet: the air above them has nothing solid below.
    world.fill({-1, 64, -1}, {1, 64, 1}, FullTile(37, 0));
    // One tick without a placement could be chance, so 100 of them must leave the tile in hand.
    for (int32_t i = 0; i < 100; ++i) {
        goal.tick();
    }
    EXPECT_EQ(enderman.getCarriedTile(), FullTile(12, 1));
    EXPECT_TRUE(where({-1, 64, -1}, {1, 65, 1}, 12).empty());

    // With the flowers gone, y 64 is air over the stone floor. The air at y 65 now has only air
    // below it, so y 64 is the one valid height.
    world.fill({-1, 64, -1}, {1, 64, 1}, FullTile::AIR);
    // Stops as soon as the hand is empty, so the goal is not ticked with nothing to place.
    for (int32_t i = 0; i < 100 && enderman.getCarriedTile().id != 0; ++i) {
        goal.tick();
    }
    EXPECT_EQ(enderman.getCarriedTile(), FullTile(0, 0));
    const std::vector<TilePos> placed = where({-1, 64, -1}, {1, 65, 1}, 12);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].y, 64) << "on the floor";
    // where() compares ids only; this shows that the data, 1, was placed along with id 12.
    EXPECT_EQ(world.region->getData(placed[0]), 1);
    EXPECT_FALSE(goal.canUse()) << "carrying nothing";
}
