/*
 * Steps a Timer of 20 ticks a second with a clock the tests move by hand. gNow is shared, so each
 * test sets it before building its Timer.
 */
#include "util/Timer.h"

#include <gtest/gtest.h>

namespace {

double gNow = 0.0;
double fakeClock() {
    return gNow;
}

} // namespace

TEST(TimerTest, ClampsLongFramesToTenTicks) {
    struct Case {
        float carried;
        int32_t ticks;
        float carriedAfter;
    };
    const Case cases[] = {{0.0f, 10, 0.0f}, {0.5f, 10, 0.5f}};
    for (const Case& c : cases) {
        gNow = 100.0;
        Timer timer(20.0f, &fakeClock);
        timer.passedTime = c.carried;
        // 2.5 seconds would be 50 ticks and are cut to 10, while the carried fraction survives.
        gNow = 102.5;
        timer.advanceTime();
        EXPECT_EQ(timer.ticks, c.ticks);
        EXPECT_FLOAT_EQ(timer.passedTime, c.carriedAfter);
        EXPECT_EQ(timer.alpha, timer.passedTime);
    }
}

TEST(TimerTest, BackwardsClockRunsNothingAndKeepsAlpha) {
    gNow = 50.0;
    Timer timer(20.0f, &fakeClock);
    // 0.03 seconds are 0.6 of a tick: none runs, and alpha stays above zero.
    gNow = 50.03;
    timer.advanceTime();
    const float alpha = timer.alpha;
    ASSERT_GT(alpha, 0.0f);

    gNow = 40.0;
    timer.advanceTime();
    EXPECT_EQ(timer.ticks, 0);
    EXPECT_EQ(timer.alpha, alpha);
    EXPECT_EQ(timer.lastTimeMs, 40000);

    // The next frame measures from the earlier reading.
    gNow = 40.05;
    timer.advanceTime();
    EXPECT_EQ(timer.ticks, 1);
}

TEST(TimerTest, TenMillisecondFramesAddAFifthOfATick) {
    gNow = 10.0;
    Timer timer(20.0f, &fakeClock);
    int ticks = 0;
    for (int frame = 1; frame <= 50; ++frame) {
        gNow = 10.0 + frame * 0.01;
        timer.advanceTime();
        ticks += timer.ticks;
        EXPECT_LT(timer.alpha, 1.0f);
        EXPECT_GE(timer.alpha, 0.0f);
    }
    // Half a second is 10 ticks. Rounding may leave the last one just short, hence the tolerance.
    EXPECT_NEAR(ticks, 10, 1);
}

TEST(TimerTest, ResyncKeepsAdjustTimeAtOne) {
    gNow = 1.0;
    Timer timer(20.0f, &fakeClock);
    gNow = 3.0;
    timer.advanceTime();
    EXPECT_EQ(timer.adjustTime, 1.0f);
    EXPECT_EQ(timer.lastTimeMs, 3000);
    EXPECT_EQ(timer.lastSyncMs, 3000);
}
