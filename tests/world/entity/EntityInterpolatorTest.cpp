/*
 * Follows a mob gliding to a received position and rotation over a set number of ticks, and
 * contrasts it with a plain entity that jumps there.
 */
#include "world/entity/EntityInterpolator.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/Mob.h"

#include <gtest/gtest.h>

TEST(EntityInterpolatorTest, EachStepCoversItsShareOfWhatIsLeftTheShortWayRound) {
    ChunkNeighborhood world({.radius = 0});
    TestMob mob(*world.region);
    mob.setPos(Vec3(0.0f, 70.0f, 0.0f));
    mob.setRot(170.0f, 0.0f);
    mob.lerpTo(Vec3(3.0f, 67.0f, 0.0f), Vec2(30.0f, -170.0f), 3);
    EXPECT_EQ(mob.getPos(), Vec3(0.0f, 70.0f, 0.0f)) << "a mob glides instead of jumping";

    // With 3 steps left a tick covers a third: x goes 0 to 1, y drops 70 to 69 and the drop counts
    // as falling. Yaw 170 to -170 is 20 degrees through 180, so it gains 20 / 3.
    mob.interpolator.tick(mob);
    EXPECT_FLOAT_EQ(mob.getPos().x, 1.0f);
    EXPECT_FLOAT_EQ(mob.getPos().y, 69.0f);
    EXPECT_FLOAT_EQ(mob.fallDistance, 1.0f);
    EXPECT_FLOAT_EQ(mob.yRot, 170.0f + 20.0f / 3.0f) << "through 180, not back through 0";
    EXPECT_FLOAT_EQ(mob.xRot, 10.0f);
    // The second tick covers half of what is left and the third all of it, so the mob ends exactly
    // on the target.
    mob.interpolator.tick(mob);
    mob.interpolator.tick(mob);
    EXPECT_FLOAT_EQ(mob.getPos().x, 3.0f);
    EXPECT_FLOAT_EQ(mob.fallDistance, 3.0f);
    EXPECT_EQ(mob.interpolator.steps, 0);
    mob.interpolator.tick(mob);
    EXPECT_FLOAT_EQ(mob.getPos().x, 3.0f) << "done";

    // A plain entity takes a received position at once.
    TestEntity plain(*world.region);
    plain.lerpTo(Vec3(5.0f, 66.0f, 5.0f), Vec2(10.0f, 20.0f), 3);
    EXPECT_EQ(plain.getPos(), Vec3(5.0f, 66.0f, 5.0f));
    EXPECT_EQ(plain.yRot, 20.0f);
    EXPECT_EQ(plain.xRot, 10.0f);
}
