/*
 * Checks how active effects are mixed into one particle colour, printed as a duration and a
 * description, and carried through a CompoundTag and back. The fixture builds the effect table
 * before each test, because colours, names and the check of loaded ids refer to it. Colour tests
 * go through a helper that lays effects out by id, and the save test reads the stored keys before
 * loading them again.
 */
#include "world/effect/ActiveMobEffect.h"

#include "nbt/CompoundTag.h"
#include "world/effect/MobEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ActiveMobEffectTest : public testing::Test {
protected:
    void SetUp() override { MobEffect::initEffects(); }

    // Each effect goes into the slot of its own id, so ids must stay within 0 to 23 and a repeated
    // id replaces the earlier one. Unused slots remain null, which getColorValue has to skip.
    static int32_t colorOf(std::vector<ActiveMobEffect> effects) {
        std::vector<std::unique_ptr<ActiveMobEffect>> list(24);
        for (const ActiveMobEffect& effect : effects) {
            list[static_cast<size_t>(effect.id)] = std::make_unique<ActiveMobEffect>(effect);
        }
        return ActiveMobEffect::getColorValue(list);
    }
};

} // namespace

TEST_F(ActiveMobEffectTest, ColoursMixByLevel) {
    // Channels are averaged and rounded down: red (124 + 78) / 2 = 101 = 0x65, green (175 + 147) /
    // 2 = 161 = 0xA1, blue (198 + 49) / 2 = 123.5, kept as 123 = 0x7B.
    EXPECT_EQ(colorOf({{MobEffect::kSpeed, 100}, {MobEffect::kPoison, 100}}), 0x65A17B);
    EXPECT_EQ(colorOf({{MobEffect::kRegeneration, 100, 1}}), 0xCD5CAB);
    EXPECT_EQ(colorOf({}), 0x385DC6);
    EXPECT_EQ(colorOf({{MobEffect::kSpeed, 100, 0, false, false}}), 0x385DC6) << "no particles, no colour";
    // A hidden effect adds neither colour nor weight, so poison keeps its exact colour.
    EXPECT_EQ(colorOf({{MobEffect::kSpeed, 100, 0, false, false}, {MobEffect::kPoison, 100}}), 0x4E9331);
    EXPECT_EQ(ActiveMobEffect::getColorValue({}), 0x385DC6) << "an empty list";
}

TEST_F(ActiveMobEffectTest, DurationsAndDescriptions) {
    struct Case {
        int32_t duration;
        const char* text;
    };
    // Twenty ticks make a second and the remainder is dropped: 219 ticks give 10 seconds, 1300
    // give 65. The last printable value is 5999 seconds; 120000 ticks would need 100 minutes.
    for (const Case& c : {Case{0, "0:00"}, Case{219, "0:10"}, Case{1300, "1:05"}, Case{119999, "99:59"},
                          Case{120000, "**:**"}, Case{2000000, "**:**"}}) {
        EXPECT_EQ(ActiveMobEffect(MobEffect::kSpeed, c.duration).formatDuration(), c.text) << c.duration;
    }
    ActiveMobEffect endless(MobEffect::kSpeed, 20);
    // Without the flag, 20 ticks would read "0:01".
    endless.noCounter = true;
    EXPECT_EQ(endless.formatDuration(), "**:**");

    // No language is loaded: every key stands for itself.
    EXPECT_EQ(ActiveMobEffect(MobEffect::kSpeed, 1, 0).getDescription(), "potion.moveSpeed");
    // The potency suffix appears for amplifier 2 but not for 0 or 4.
    EXPECT_EQ(ActiveMobEffect(MobEffect::kSpeed, 1, 2).getDescription(), "potion.moveSpeed potion.potency.2");
    EXPECT_EQ(ActiveMobEffect(MobEffect::kSpeed, 1, 4).getDescription(), "potion.moveSpeed");
    EXPECT_EQ(ActiveMobEffect(MobEffect::kPoison, 1).getDescriptionId(), "potion.poison");
}

TEST_F(ActiveMobEffectTest, SavedFormAndItsRepairs) {
    ActiveMobEffect effect(MobEffect::kJumpBoost, 345, 2, true, false);
    const std::unique_ptr<CompoundTag> saved = effect.save();
    EXPECT_EQ(saved->getByte("Id"), 8);
    EXPECT_EQ(saved->getByte("Amplifier"), 2);
    EXPECT_EQ(saved->getInt("Duration"), 345);
    EXPECT_EQ(saved->getByte("Ambient"), 1);
    EXPECT_EQ(saved->getByte("ShowParticles"), 0);
    const ActiveMobEffect loaded = ActiveMobEffect::load(*saved);
    EXPECT_EQ(loaded.id, 8);
    EXPECT_EQ(loaded.duration, 345);
    EXPECT_EQ(loaded.amplifier, 2);
    EXPECT_TRUE(loaded.ambient);
    EXPECT_FALSE(loaded.showParticles);

    // Ids without an effect give the invalid record; missing keys their
    // defaults, particles shown.
    for (const int8_t id : {int8_t{0}, int8_t{24}, int8_t{-3}}) {
        CompoundTag tag;
        tag.putByte("Id", id);
        tag.putInt("Duration", 40);
        // The whole record is rejected, so the stored duration of 40 is lost along with the id.
        const ActiveMobEffect invalid = ActiveMobEffect::load(tag);
        EXPECT_EQ(invalid.id, 0) << int{id};
        EXPECT_EQ(invalid.duration, 0);
    }
    CompoundTag bare;
    bare.putByte("Id", 1);
    EXPECT_TRUE(ActiveMobEffect::load(bare).showParticles);
    EXPECT_FALSE(ActiveMobEffect::load(bare).ambient);
    CompoundTag wrongId;
    wrongId.putInt("Id", 1);
    EXPECT_EQ(ActiveMobEffect::load(wrongId).id, 0) << "an Id that is not a byte";

    // A negative amplifier (a signed byte above 127 when written) comes
    // back as 0.
    CompoundTag negative;
    negative.putByte("Id", MobEffect::kHaste);
    negative.putByte("Amplifier", -100);
    EXPECT_EQ(ActiveMobEffect::load(negative).amplifier, 0);
}
