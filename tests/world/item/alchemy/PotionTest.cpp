/*
 * Checks the potion table, the lookup of an entry by aux and the texts built from an entry. The
 * suite fills the effect and potion tables once, and the tests share them and only read them. Each
 * test gets its own English language, which the names and effect lines are looked up in. Many
 * checks reach an entry by its number, so they pin the order of the table as well as its values.
 */
#include "world/item/alchemy/Potion.h"

#include "Core/Resources/I18n.h"
#include "support/TestAppPlatform.h"
#include "world/effect/MobEffect.h"

#include <gtest/gtest.h>

namespace {

// The potion table over the mob effects, and the English texts.
class PotionTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        MobEffect::initEffects();
        Potion::initPotions();
    }
    // Set anew for each test because the language is a member and dies with the fixture. TearDown
    // clears the pointer so that no later test reads a destroyed language.
    void SetUp() override { I18n::setCurrent(&english); }
    void TearDown() override { I18n::setCurrent(nullptr); }

    // There is no check for an empty entry, so the id must be one from 0 to 35; entry 36, for one,
    // is null and would be dereferenced.
    static const Potion& potion(int id) { return *Potion::potions[static_cast<size_t>(id)]; }

    TestAppPlatform platform;
    Language english{"en_US", &platform};
};

} // namespace

TEST_F(PotionTest, TheTableHoldsThirtySixPotionsInIdOrder) {
    struct Row {
        int id;
        const char* effectName;
        int effectId;
        int duration;
        int amplifier;
    };
    const Row rows[] = {
        {0, "", 0, 0, 0},
        {2, "", 0, 0, 0},
        {5, "nightVision", 16, 3600, 0},
        {11, "jump", 8, 1800, 1},
        {18, "moveSlowdown", 2, 4800, 0},
        {22, "heal", 6, 1, 1},
        {27, "poison", 19, 450, 1},
        {35, "weakness", 18, 4800, 0},
    };
    for (const Row& row : rows) {
        const Potion& p = potion(row.id);
        EXPECT_EQ(p.id, row.id);
        EXPECT_EQ(p.effectName, row.effectName) << row.id;
        EXPECT_EQ(p.getEffectId(), row.effectId) << row.id;
        EXPECT_EQ(p.getDuration(), row.duration) << row.id;
        EXPECT_EQ(p.getAmplifier(), row.amplifier) << row.id;
    }
    EXPECT_EQ(potion(1).prefixDescriptionId, "potion.prefix.mundane");
    EXPECT_EQ(potion(2).prefixDescriptionId, "potion.prefix.mundane");
    EXPECT_EQ(potion(4).prefixDescriptionId, "potion.prefix.awkward");
    EXPECT_EQ(Potion::weaknessLong, Potion::potions[35]);
    EXPECT_EQ(Potion::potions[36], nullptr);
    EXPECT_EQ(Potion::potions[63], nullptr);
}

TEST_F(PotionTest, AnAuxOutsideTheTableReadsAsWater) {
    // 36 and 63 hit null entries of the table. The last value is the lowest int, written as a
    // subtraction because 2147483648 does not fit an int.
    for (const int aux : {-1, 36, 63, 64, 40000, -2147483647 - 1}) {
        EXPECT_EQ(Potion::getPotion(aux), Potion::water.get()) << aux;
    }
    EXPECT_EQ(Potion::getPotion(21), Potion::heal.get());
}

TEST_F(PotionTest, Names) {
    EXPECT_EQ(potion(0).getName(), "\u00a7fGlass Bottle\u00a7r");
    EXPECT_EQ(potion(1).getName(), "\u00a7fMundane Potion\u00a7r");
    EXPECT_EQ(potion(2).getName(), potion(1).getName());
    EXPECT_EQ(potion(5).getName(), "\u00a7fPotion of Night Vision\u00a7r");
    I18n::setCurrent(nullptr);
    // Without a language the lookup key itself is shown, still between the colour codes.
    EXPECT_EQ(potion(5).getName(), "\u00a7fpotion.nightVision.postfix\u00a7r");
}

TEST_F(PotionTest, EffectLinesShowPotencyAndDuration) {
    // Durations count 20 to the second: 1800 / 20 = 90 s, shown as 1:30. With the flag set three
    // quarters remain: 1350 / 20 = 67.5 s, cut down to 1:07.
    EXPECT_EQ(potion(11).getEffectDescription(false), "Jump Boost II (1:30)");
    EXPECT_EQ(potion(11).getEffectDescription(true), "Jump Boost II (1:07)");
    EXPECT_EQ(potion(5).getEffectDescription(false), "Night Vision (3:00)");
    EXPECT_EQ(potion(27).getDurationString(false), "(0:22)");
    // The space after the effect name stays even when no potency follows it.
    EXPECT_EQ(potion(21).getEffectDescription(false), "Instant Health ") << "no potency, no duration";
    EXPECT_EQ(potion(22).getEffectDescription(false), "Instant Health II");
    EXPECT_EQ(potion(0).getPotencyDescription(), "");
}

TEST_F(PotionTest, HoverLines) {
    std::string none;
    potion(3).appendFormattedDescription(none, false);
    EXPECT_EQ(none, "");

    std::string vision;
    potion(5).appendFormattedDescription(vision, false);
    EXPECT_EQ(vision, "\n\u00a77Night Vision (3:00)\u00a7r") << "an effect without attribute modifiers";

    std::string speed;
    potion(16).appendFormattedDescription(speed, true);
    EXPECT_EQ(speed,
              "\n\u00a77Speed II (1:07)\u00a7r\n\n\u00a75When drunk:\u00a7r\n\u00a79+40% Speed\u00a7r");

    std::string weakness;
    potion(34).appendFormattedDescription(weakness, false);
    EXPECT_EQ(
        weakness,
        "\n\u00a7cWeakness (1:30)\u00a7r\n\n\u00a75When drunk:\u00a7r\n\u00a7c-0.5% Attack Damage\u00a7r")
        << "harmful colours; the % follows the number for every operation";
}
