/*
 * Steps the needles of the clock and compass items and checks the frames and icons they yield. The
 * needle state (clockRot, compassRot and their rota fields) lives on the player rather than on the
 * item, so tests write it there directly, then call getAnimationFrameFor repeatedly, since each
 * call also advances the needle.
 */
#include "world/item/ClockItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ClockItemTest : public testing::Test {
protected:
    ItemActionWorld world;
    ScopedFixedItem<ClockItem> clock{347};
    ScopedFixedItem<CompassItem> compass{345};
};

} // namespace

TEST_F(ClockItemTest, FramesStayInRangeForAnyNeedle) {
    // The outer values exceed the int range once scaled to frames, and the negative ones would
    // leave a negative remainder, so these starts prove the wrapping happens before a frame number
    // is formed.
    for (const float start : {-3.0e9f, -1000.0f, -3.7f, -0.01f, 0.0f, 0.99f, 41.5f, 5.0e10f}) {
        SCOPED_TRACE(start);
        world.player.clockRot = start;
        world.player.compassRot = start;
        for (int step = 0; step < 50; ++step) {
            const int clockFrame = clock->getAnimationFrameFor(&world.player);
            const int compassFrame = compass->getAnimationFrameFor(&world.player);
            ASSERT_GE(clockFrame, 0);
            ASSERT_LT(clockFrame, 64);
            ASSERT_GE(compassFrame, 0);
            ASSERT_LT(compassFrame, 32);
        }
    }
}

TEST_F(ClockItemTest, TheClockSettlesOnTheTimeOfDay) {
    world.world.level.getLevelData().dayCycleStopTime = 6000;
    const float target = world.world.dimension.getTimeOfDay(6000, 1.0f);
    for (int step = 0; step < 400; ++step) {
        clock->getAnimationFrameFor(&world.player);
    }
    EXPECT_NEAR(world.player.clockRot, target, 1e-3f);
    // Adding 1 keeps a slightly negative rotation from giving a negative remainder. A rotation of
    // 0.25 gives 1.25 * 64 = 80, and 80 % 64 is frame 16.
    EXPECT_EQ(clock->getAnimationFrameFor(&world.player),
              static_cast<int>((world.player.clockRot + 1.0f) * 64.0f) % 64);
}

TEST_F(ClockItemTest, TheCompassSettlesTowardsTheSpawnFromAnyStart) {
    world.world.level.getLevelData().spawn = TilePos(0, 64, 100);
    world.player.setPos(Vec3(0.0f, 64.0f, 0.0f));
    world.player.yRot = 0.0f;
    // Frames run from 0 to 31, so -1 can stand for "no start has settled yet". The first start
    // supplies the reference for the other two.
    int settled = -1;
    for (const float start : {-2.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(start);
        world.player.compassRot = start;
        // Cleared with the rotation so that no motion left over from the previous start carries
        // into this one.
        world.player.compassRota = 0.0f;
        int frame = 0;
        for (int step = 0; step < 400; ++step) {
            frame = compass->getAnimationFrameFor(&world.player);
        }
        if (settled == -1) {
            settled = frame;
        }
        EXPECT_EQ(frame, settled);
    }
}

TEST_F(ClockItemTest, EveryHolderSwingsItsOwnNeedle) {
    TestPlayer other(world.world.level, "other", 8);
    other.region = world.world.region.get();
    world.world.level.getLevelData().dayCycleStopTime = 12000;
    for (int step = 0; step < 10; ++step) {
        clock->getAnimationFrameFor(&world.player);
    }
    EXPECT_NE(world.player.clockRot, 0.0f);
    EXPECT_EQ(other.clockRot, 0.0f);
    EXPECT_EQ(other.clockRota, 0.0f);
}

TEST_F(ClockItemTest, IconsByFrameAndThePlainIconInTheInventory) {
    // Frame 9 on an 8-column grid is column 9 % 8 = 1 and row 9 / 8 = 1, hence 1/8 for both u0 and
    // v0.
    const TextureUVSet& clockFrame = clock->getIcon(0, 9, false);
    EXPECT_FLOAT_EQ(clockFrame.u0, 0.125f);
    EXPECT_FLOAT_EQ(clockFrame.v0, 0.125f);
    EXPECT_FLOAT_EQ(clockFrame.u1, 0.25f);
    EXPECT_EQ(clockFrame.texelWidth, 128.0f);
    const TextureUVSet& compassFrame = compass->getIcon(0, 31, false);
    EXPECT_FLOAT_EQ(compassFrame.v0, 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(compassFrame.v1, 1.0f);
    EXPECT_EQ(compassFrame.texelHeight, 512.0f);
    // Moves the plain icon away from frame 9, whose u0 is 0.125, so the two cannot be equal by
    // accident.
    clock->icon.u0 = 0.5f;
    EXPECT_EQ(clock->getIcon(0, 9, true), clock->icon);
    EXPECT_EQ(clock->textureFile, "watch-atlas.png");
    EXPECT_EQ(compass->frameCount, 32);
}
