// The mob's AI step and controls, its movement physics, the kinds that path
// find, grow up and fly, and random target positions.

#include "world/entity/Mob.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/AgableMob.h"
#include "world/entity/FlyingMob.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/BodyControl.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int32_t kFloor = 63;
constexpr int32_t kFeet = 64;

// Chunks -2..2, so that the free-space tests near the origin find every
// chunk they look at loaded.
class MobAiTest : public testing::Test {
protected:
    MobAiTest() {
        world.fill({-16, kFloor, -16}, {31, kFloor, 31}, FullTile(Tile::stone->id));
        mob = PlainMob::make(*world.region, Vec3(0.5f, kFeet, 0.5f));
        mob->onGround = true;
    }

    void set(int x, int y, int z, const Tile* tile) {
        world.fill({x, y, z}, {x, y, z}, FullTile(tile != nullptr ? tile->id : 0));
    }

    ChunkNeighborhood world{{.radius = 2}};
    std::unique_ptr<PlainMob> mob;
};

// An ageing mob that counts its growing up.
class GrowingMob : public AgableMob {
public:
    explicit GrowingMob(TileSource& region) : AgableMob(region) { setSize(0.9f, 1.4f); }
    EntityType getEntityTypeId() const override { return 0x170B; }
    void onGrownUp() override { ++grownUp; }
    int32_t grownUp = 0;
};

// A path-finding mob with a chosen liking for every position.
class RatingMob : public PathfinderMob {
public:
    explicit RatingMob(TileSource& region) : PathfinderMob(region) {}
    EntityType getEntityTypeId() const override { return 0x310C; }
    float rateTargetPosition(const TilePos&) override { return rating; }
    float rating = 0.0f;
};

class Flyer : public FlyingMob {
public:
    explicit Flyer(TileSource& region) : FlyingMob(region) {}
    EntityType getEntityTypeId() const override { return 0xB29; }
};

} // namespace

TEST_F(MobAiTest, SensingCastsOneRayPerTargetPerStep) {
    auto other = PlainMob::make(*world.region, Vec3(4.5f, kFeet, 0.5f));
    world.fill({2, kFeet, -2}, {2, kFeet + 3, 2}, FullTile(Tile::stone->id));
    Sensing& sensing = mob->getSensing();
    EXPECT_FALSE(sensing.canSee(*other));
    EXPECT_NE(other->uniqueId, -1) << "an id is given to ask by";
    // The wall goes, but the answer holds for the rest of the step.
    world.fill({2, kFeet, -2}, {2, kFeet + 3, 2}, FullTile(0));
    EXPECT_FALSE(sensing.canSee(*other));
    mob->newServerAiStep();
    EXPECT_TRUE(sensing.canSee(*other));
}

TEST_F(MobAiTest, TheMoveControlTurnsAtMost30DegreesAndAsksForAJumpUpNearby) {
    MoveControl& move = mob->getMoveControl();
    mob->yRot = 0.0f;
    // Due east: a yaw of -90, reached by at most 30 a tick.
    move.setWantedPosition(5.5f, kFeet, 0.5f, 0.5f);
    move.tick();
    EXPECT_FLOAT_EQ(mob->yRot, -30.0f);
    EXPECT_FLOAT_EQ(mob->speed, 0.7f * 0.5f);
    EXPECT_FLOAT_EQ(mob->forwardInput, 0.35f);
    EXPECT_FALSE(move.hasWanted());
    mob->getJumpControl().tick();
    EXPECT_FALSE(mob->jumping);

    move.setWantedPosition(1.0f, kFeet + 1, 0.5f, 1.0f);
    move.tick();
    mob->getJumpControl().tick();
    EXPECT_TRUE(mob->jumping) << "higher and within a tile";

    // Wanted where it stands: no turn, no speed.
    mob->speed = 0.25f;
    move.setWantedPosition(0.5f, kFeet, 0.5f, 1.0f);
    move.tick();
    EXPECT_EQ(mob->forwardInput, 0.0f);
    EXPECT_EQ(mob->speed, 0.25f);
}

TEST_F(MobAiTest, TheBodyFollowsAStillHeadAfterTenTicks) {
    mob->yBodyRot = 0.0f;
    mob->yHeadRot = 100.0f;
    mob->posOld = mob->pos;
    BodyControl& body = *mob->bodyControl;
    body.tick(); // the head moved: the still count starts again
    EXPECT_FLOAT_EQ(mob->yBodyRot, 25.0f);
    const struct {
        int32_t still;
        float body;
    } expected[] = {{10, 25.0f}, {11, 32.5f}, {20, 100.0f}};
    int32_t still = 0;
    for (const auto& e : expected) {
        while (still < e.still) {
            body.tick();
            ++still;
        }
        EXPECT_FLOAT_EQ(mob->yBodyRot, e.body) << e.still;
        EXPECT_EQ(mob->yRot, mob->yBodyRot);
    }
}

TEST_F(MobAiTest, TheHeadIsKeptWithin75DegreesOfTheBodyOnlyWhileFollowingAPath) {
    LookControl& look = mob->getLookControl();
    mob->yBodyRot = 0.0f;
    mob->yHeadRot = 100.0f;
    look.tick();
    EXPECT_FLOAT_EQ(mob->yHeadRot, 90.0f);
    ASSERT_TRUE(mob->getNavigation().moveTo(6.0f, kFeet, 0.5f, 1.0f));
    look.tick();
    EXPECT_FLOAT_EQ(mob->yHeadRot, 75.0f);

    // Toward a mob standing higher the pitch is negative (up).
    auto above = PlainMob::make(*world.region, Vec3(3.5f, kFeet + 3, 0.5f));
    look.setLookAt(*above, 30.0f, 30.0f);
    look.tick();
    EXPECT_LT(mob->xRot, 0.0f);
    mob->lookAt(*above, 180.0f, 180.0f);
    EXPECT_LT(mob->xRot, 0.0f);
}

TEST_F(MobAiTest, TravelOnTheGroundInWaterAndOnClimbableTiles) {
    // In water without a depth enchantment: 0.02 acceleration, 0.8 kept.
    mob->setPos(Vec3(0.5f, kFeet + 2, 0.5f));
    mob->onGround = false;
    mob->wasInWater = true;
    mob->motion = Vec3(0.1f, 0.0f, 0.0f);
    mob->travel(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mob->motion.x, 0.08f);
    EXPECT_FLOAT_EQ(mob->motion.y, -0.02f);
    // At a wall with room 0.6 above its feet: up by 0.3.
    set(1, kFeet + 2, 0, Tile::stone);
    mob->setPos(Vec3(0.69f, kFeet + 2.5f, 0.5f));
    mob->motion = Vec3(0.1f, 0.0f, 0.0f);
    mob->travel(0.0f, 0.0f);
    EXPECT_TRUE(mob->horizontalCollision);
    EXPECT_FLOAT_EQ(mob->motion.y, 0.3f);
    mob->wasInWater = false;

    // On a vine a fall is slowed to 0.15 a tick; a sneaking mob stops.
    set(0, kFeet + 4, 0, Tile::vine);
    for (bool sneaking : {false, true}) {
        mob->setPos(Vec3(0.5f, kFeet + 4, 0.5f));
        mob->setSneaking(sneaking);
        mob->motion = Vec3(0.0f, -0.5f, 0.0f);
        mob->fallDistance = 3.0f;
        mob->travel(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(mob->motion.y, ((sneaking ? 0.0f : -0.15f) - 0.08f) * 0.98f) << sneaking;
        EXPECT_FLOAT_EQ(mob->fallDistance, sneaking ? 0.0f : 0.15f) << "reset before the move";
    }
    mob->setSneaking(false);

    // On stone the kept fraction is 0.6 x 0.91, the push 0.16277137 / f1^3.
    mob->setPos(Vec3(0.5f, kFeet, 0.5f));
    mob->onGround = true;
    mob->motion = Vec3(0.1f, 0.0f, 0.0f);
    mob->travel(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mob->motion.x, 0.1f * 0.6f * 0.91f);
}

TEST_F(MobAiTest, TheSecondLogCountsAsAClimbOnlyAheadOfAMovingMob) {
    set(1, kFeet, 0, Tile::log2);
    mob->motion = Vec3();
    EXPECT_FALSE(mob->onLadder()) << "standing still there is no ahead";
    mob->motion = Vec3(0.05f, 0.0f, 0.0f);
    EXPECT_TRUE(mob->onLadder());
    mob->motion = Vec3(-0.05f, 0.0f, 0.0f);
    EXPECT_FALSE(mob->onLadder());
}

TEST_F(MobAiTest, AJumpFromTheGroundGoesUp0_42) {
    mob->getJumpControl().jump();
    mob->newServerAiStep();
    EXPECT_TRUE(mob->jumping);
    mob->jumpFromGround();
    EXPECT_FLOAT_EQ(mob->motion.y, 0.42f);
}

TEST_F(MobAiTest, BabiesGrowTwoTicksAgeATickOnTheHost) {
    GrowingMob baby(*world.region);
    baby.setPos(Vec3(0.5f, kFeet, 0.5f));
    baby.setAge(-4);
    EXPECT_TRUE(baby.isBaby());
    EXPECT_TRUE(baby.entityData.getFlag(AgableMob::kDataAgeFlags, AgableMob::kFlagBaby));
    EXPECT_FLOAT_EQ(baby.bbWidth, 0.45f);
    EXPECT_FLOAT_EQ(baby.bbHeight, 0.7f);
    baby.aiStep();
    EXPECT_EQ(baby.age, -2);
    baby.aiStep();
    EXPECT_EQ(baby.age, 0);
    EXPECT_EQ(baby.grownUp, 1);
    EXPECT_FALSE(baby.isBaby());
    EXPECT_FALSE(baby.entityData.getFlag(AgableMob::kDataAgeFlags, AgableMob::kFlagBaby))
        << "the flag goes with the step that reaches 0";
    EXPECT_FLOAT_EQ(baby.bbWidth, 0.9f);

    // An odd age reaches 0 on the first step of a tick: no hook.
    baby.setAge(-3);
    baby.aiStep();
    baby.aiStep();
    EXPECT_EQ(baby.age, 0);
    EXPECT_EQ(baby.grownUp, 1);
    // A positive age counts down two a tick as well.
    baby.setAge(5);
    baby.aiStep();
    EXPECT_EQ(baby.age, 3);
}

TEST_F(MobAiTest, AnAgeLoadedBelowZeroMakesABabyAtOnce) {
    GrowingMob mob(*world.region);
    CompoundTag tag;
    mob.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getInt("Age"), 0);
    EXPECT_EQ(tag.getInt64("AttackID"), -1);
    tag.putInt("Age", -100);
    tag.putInt("ForcedAge", 7);
    mob.readAdditionalSaveData(tag);
    EXPECT_TRUE(mob.isBaby());
    EXPECT_FLOAT_EQ(mob.bbWidth, 0.45f);
    EXPECT_EQ(mob.forcedAge, 7);
}

TEST_F(MobAiTest, RestrictionsAndTheSpawnRuleOfPathFindingMobs) {
    RatingMob mob(*world.region);
    EXPECT_TRUE(mob.isWithinRestriction(TilePos(1000, 0, 0)));
    mob.restrictTo(TilePos(0, 64, 0), 0.0f);
    EXPECT_FALSE(mob.isWithinRestriction(TilePos(0, 64, 0)));
    mob.restrictTo(TilePos(0, 64, 0), 2.0f);
    EXPECT_TRUE(mob.isWithinRestriction(TilePos(1, 64, 1)));
    EXPECT_FALSE(mob.isWithinRestriction(TilePos(2, 64, 0)));

    mob.setPos(Vec3(0.5f, kFeet, 0.5f));
    ASSERT_TRUE(mob.Mob::checkSpawnRules());
    EXPECT_TRUE(mob.checkSpawnRules());
    mob.rating = -0.5f;
    EXPECT_FALSE(mob.checkSpawnRules());
}

TEST_F(MobAiTest, TheOlderStepDropsAPathWhoseNodesAreAllWithinReach) {
    RatingMob walker(*world.region);
    walker.setPos(Vec3(0.5f, kFeet, 0.5f));
    // Within 2 x 0.6 of the mob's horizontal position, whatever their height.
    walker.path = std::make_unique<Path>(std::vector<PathNode>{{0, kFeet, 0}, {0, kFeet + 5, 1}});
    // A seed whose draw for the one-in-100 test is not a multiple of 100.
    for (uint32_t seed = 0;; ++seed) {
        Random probe(seed);
        if (probe._genRandInt32() % 120u != 0 && probe._genRandInt32() % 100u != 0) {
            walker.random.setSeed(seed);
            break;
        }
    }
    walker.serverAiStep();
    EXPECT_EQ(walker.path, nullptr);
    EXPECT_EQ(walker.forwardInput, 0.0f);
}

TEST_F(MobAiTest, AFlyingMobHasNoGravity) {
    Flyer flyer(*world.region);
    flyer.setPos(Vec3(0.5f, kFeet + 10, 0.5f));
    flyer.motion = Vec3(0.1f, 0.0f, 0.0f);
    flyer.travel(0.0f, 0.0f);
    EXPECT_EQ(flyer.motion.y, 0.0f);
    EXPECT_FLOAT_EQ(flyer.motion.x, 0.1f * 0.91f);
}

TEST_F(MobAiTest, RandomTargetPositionsStandOnGroundAndKeepTheFirstBest) {
    RatingMob walker(*world.region);
    walker.setPos(Vec3(0.5f, kFeet, 0.5f));

    // The first try's draws, z, y, x, replayed; over this floor a candidate
    // settles on 63 itself, at 64 from above, or at 65 from below.
    walker.random.setSeed(11);
    Random replay(11);
    const int32_t oz = static_cast<int32_t>(replay._genRandInt32() % 20u) - 10;
    const int32_t oy = static_cast<int32_t>(replay._genRandInt32() % 14u) - 7;
    const int32_t ox = static_cast<int32_t>(replay._genRandInt32() % 20u) - 10;
    const int32_t y = kFeet + oy;
    const float settled = y == kFloor ? kFloor : (y > kFloor ? kFeet : kFeet + 1);
    Vec3 out;
    ASSERT_TRUE(RandomTargetPos::getPos(out, walker, 10, 7));
    EXPECT_EQ(out, Vec3(ox, settled, oz)) << "later candidates only win with a higher score";

    // Nothing to draw from a range of 0.
    walker.random.setSeed(5);
    Random untouched(5);
    Vec3 kept(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(RandomTargetPos::getPos(kept, walker, 0, 0));
    EXPECT_EQ(kept, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(walker.random._genRandInt32(), untouched._genRandInt32());

    // Only ahead along a direction: toward -x -z, or away from a point far
    // to the west.
    for (int32_t i = 0; i < 20; ++i) {
        if (RandomTargetPos::getPosTowards(kept, walker, 10, 3, Vec3(-1000.0f, kFeet, -1000.0f))) {
            EXPECT_LE(kept.x + kept.z, 0.0f);
        }
        if (RandomTargetPos::getPosAway(kept, walker, Vec3(-100.0f, kFeet, 0.5f))) {
            EXPECT_GE(kept.x, 0.0f);
        }
    }
}
