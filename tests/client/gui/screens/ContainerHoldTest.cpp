#include "client/gui/screens/ContainerHold.h"

#include <gtest/gtest.h>

namespace {

struct HoldCase {
    int32_t heldMs;
    int32_t count;
    float bar;
    int32_t percent;
    bool moveNow;
    // What a release at that moment moves.
    int32_t amount;
};

TEST(ContainerHoldTest, BarPercentageAndAmountFollowTheHeldTimeAndCount) {
    const HoldCase cases[] = {
        // A tap: no hold recorded, one item.
        {-1, 32, 0.0f, 0, false, 1},
        // During the delay the bar stays empty and a release moves one.
        {150, 32, 0.0f, 0, false, 1},
        {200, 32, 0.0f, 0, false, 1},
        // 32 items fill over 1020 ms after the delay.
        {710, 32, 0.5f, 50, false, 16},
        {1219, 32, 1019.0f / 1020.0f, 99, false, 31},
        {1220, 32, 1.0f, 100, true, 32},
        {5000, 32, 4800.0f / 1020.0f, 100, true, 32},
        // 64 items: 1340 ms; a small share rounds down to nothing and moves one.
        {210, 64, 10.0f / 1340.0f, 0, false, 1},
        {1540, 64, 1.0f, 100, true, 64},
        // A single item: 710 ms.
        {555, 1, 0.5f, 50, false, 1},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.heldMs << " count " << c.count);
        ContainerHold hold;
        const ContainerHold::Step step = hold.step(c.heldMs, c.count);
        EXPECT_FLOAT_EQ(step.bar, c.bar);
        EXPECT_EQ(hold.percent, c.percent);
        EXPECT_EQ(step.moveNow, c.moveNow);
        EXPECT_EQ(hold.heldMs, c.heldMs);
        EXPECT_EQ(hold.amountFor(c.count), c.amount);
    }
}

TEST(ContainerHoldTest, AmountRules) {
    // Empty stacks move nothing; a percentage left from an old hold does not
    // count once the recorded hold is short; the initial -1 gives one.
    EXPECT_EQ(ContainerHold::amount(0, 100, 5000), 0);
    EXPECT_EQ(ContainerHold::amount(40, 100, 150), 1);
    EXPECT_EQ(ContainerHold::amount(40, -1, 5000), 1);
    EXPECT_EQ(ContainerHold::amount(40, 25, 900), 10);
    EXPECT_EQ(ContainerHold(-1).amountFor(64), 1);
}

TEST(ContainerHoldTest, FixedSpanAndGamePadPress) {
    ContainerHold hold;
    // A fixed 500 ms span after the delay.
    EXPECT_TRUE(hold.stepOver(700, 500).moveNow);
    EXPECT_EQ(hold.stepOver(450, 500).bar, 0.5f);
    EXPECT_EQ(hold.amountFor(10), 5);

    EXPECT_EQ(hold.pressHeldMs(1000), -1);
    hold.press(1000);
    EXPECT_TRUE(hold.isPressed());
    EXPECT_EQ(hold.pressHeldMs(1450), 450);
    hold.release();
    EXPECT_EQ(hold.pressHeldMs(1450), -1);
}

} // namespace
