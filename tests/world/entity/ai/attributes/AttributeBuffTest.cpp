/*
 * Pins the arithmetic of the amplifiers and the way buffs use them. An amplifier answers two
 * questions for a buff: how much it changes the value at a level, and on which ticks it acts.
 * Temporal buffs are stepped by hand through `lifeTime`, without an attribute instance, and the
 * last test covers ids and the shared ownership of amplifiers.
 */
#include "world/entity/ai/attributes/AttributeBuff.h"

#include "world/entity/ai/attributes/Amplifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(AmplifierTest, TheThreeAmplifiersOverTheLevels) {
    const ShiftedValueAmplifier shiftedValue(4, 1.0f);
    EXPECT_EQ(shiftedValue.getAmount(0, 1.0f), 4.0f);
    EXPECT_EQ(shiftedValue.getAmount(1, 1.0f), 8.0f);
    EXPECT_EQ(shiftedValue.getAmount(2, 1.0f), 16.0f);
    EXPECT_EQ(shiftedValue.getAmount(0, 0.5f), 2.0f) << "floor(2.5)";
    EXPECT_EQ(shiftedValue.getAmount(0, 0.4f), 2.0f) << "floor(1.6 + 0.5)";
    // Negative amounts round the same way: 6 shifted by 1 is 12, times -1 is -12, and floor(-12 +
    // 0.5) = floor(-11.5) = -12.
    EXPECT_EQ(ShiftedValueAmplifier(6, -1.0f).getAmount(1, 1.0f), -12.0f);
    EXPECT_EQ(shiftedValue.getAmount(32, 1.0f), 4.0f) << "the low five bits shift";
    EXPECT_TRUE(shiftedValue.shouldBuff(7, 0)) << "the base acts every tick";

    // The interval is the base shifted right by the level: 25, 12, 6, 3, 1, then 0, which is
    // raised to 1.
    const ShiftedDurationAmplifier shiftedDuration(25);
    std::vector<int32_t> intervals;
    for (int32_t level = 0; level <= 6; ++level) {
        intervals.push_back(shiftedDuration.getTickInterval(level));
    }
    EXPECT_EQ(intervals, (std::vector<int32_t>{25, 12, 6, 3, 1, 1, 1}));
    EXPECT_EQ(shiftedDuration.getTickInterval(31), 1) << "never below 1";
    EXPECT_EQ(ShiftedDurationAmplifier(50).getTickInterval(1), 25);
    EXPECT_TRUE(shiftedDuration.shouldBuff(75, 0));
    EXPECT_FALSE(shiftedDuration.shouldBuff(74, 0));

    // Grows linearly, amount × (level + 1): 0.025 × 3 = 0.075 at level 2.
    const MultiplyValueAmplifier multiply(0.025f);
    EXPECT_FLOAT_EQ(multiply.getAmount(0, 1.0f), 0.025f);
    EXPECT_FLOAT_EQ(multiply.getAmount(1, 0.1f), 0.05f) << "the scale plays no part";
    EXPECT_FLOAT_EQ(multiply.getAmount(2, 1.0f), 0.075f);
}

TEST(AttributeBuffTest, ATemporalBuffActsOnTheTicksItsAmplifierPicks) {
    // The ticks on which a buff of `duration` acts, counted from 1.
    const auto actingTicks = [](TemporalAttributeBuff buff) {
        std::vector<int32_t> ticks;
        for (int32_t tick = 1; tick <= buff.duration + 2; ++tick) {
            // The buff is a copy, so counting here leaves the caller's untouched. `shouldBuff` is
            // asked before `isComplete`, and the loop runs two ticks past the duration so that
            // acting too late would show.
            ++buff.lifeTime;
            if (buff.shouldBuff()) {
                ticks.push_back(tick);
            } else if (buff.isComplete()) {
                break;
            }
        }
        return ticks;
    };

    TemporalAttributeBuff plain(6.0f, 3, kBuffHeal, false, "plain");
    EXPECT_EQ(plain.amount, 2.0f) << "the share of each tick";
    EXPECT_EQ(actingTicks(plain), (std::vector<int32_t>{1, 2, 3}));

    TemporalAttributeBuff none(6.0f, 0, kBuffHeal, false, "none");
    EXPECT_TRUE(actingTicks(none).empty());

    // Duration 30 with interval 25 acts once, when 25 ticks remain.
    TemporalAttributeBuff amplified(1.0f, 30, kBuffHeal, false, "amplified");
    // Setting the amplifier also replaces the per-tick share, 1/30 here, by the whole amount.
    amplified.setDurationAmplifier(std::make_shared<ShiftedDurationAmplifier>(25));
    EXPECT_EQ(amplified.amount, 1.0f) << "the full amount on each acting tick";
    EXPECT_EQ(actingTicks(amplified), (std::vector<int32_t>{6}));

    TemporalAttributeBuff poison(-1.0f, 100, kBuffPoison, false, "Poison");
    poison.setDurationAmplifier(std::make_shared<ShiftedDurationAmplifier>(25));
    // On tick t, 100 - (t - 1) ticks remain: 100, 75, 50 and 25 are multiples of 25. Tick 101
    // would have 0 remaining and is not among them.
    EXPECT_EQ(actingTicks(poison), (std::vector<int32_t>{1, 26, 51, 76}));
}

TEST(AttributeBuffTest, ValuesNamesAndSharedAmplifiers) {
    InstantaneousAttributeBuff buff(3.0f, kBuffChange);
    EXPECT_EQ(buff.getValue(), 3.0f);
    EXPECT_EQ(buff.operand, 2);
    EXPECT_EQ(buff.id, 0u);
    buff.valueAmplifier = std::make_shared<MultiplyValueAmplifier>(4.0f);
    buff.amplification = 1;
    // 4 × (1 + 1) = 8; the 3 given to the constructor no longer counts.
    EXPECT_EQ(buff.getValue(), 8.0f) << "the amplifier replaces the amount";

    EXPECT_EQ(TemporalAttributeBuff::hashName(""), 0xCBF29CE484222325ull);
    EXPECT_EQ(TemporalAttributeBuff::hashName("a"), 0xAF63DC4C8601EC8Cull);
    EXPECT_EQ(TemporalAttributeBuff(1, 1, 0, false, "a").id, 0xAF63DC4C8601EC8Cull);

    // A copy shares the amplifiers, and outlives its source.
    std::weak_ptr<const Amplifier> watched;
    std::unique_ptr<InstantaneousAttributeBuff> copy;
    {
        InstantaneousAttributeBuff source(1.0f, kBuffHeal);
        source.valueAmplifier = std::make_shared<MultiplyValueAmplifier>(2.0f);
        // A weak pointer does not keep the amplifier alive, so `expired` tells whether the copy
        // does.
        watched = source.valueAmplifier;
        copy = std::make_unique<InstantaneousAttributeBuff>(source);
        EXPECT_EQ(copy->valueAmplifier, source.valueAmplifier);
    }
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(copy->getValue(), 2.0f);
    copy.reset();
    EXPECT_TRUE(watched.expired());
}
