/*
 * Checks the table of effects and what the effects do to a mob's attributes. The table test needs
 * no mob and compares lookups by id and by name with a list of expected rows. The other tests
 * share a fixture with one mob: some add and remove effects and read the changed attributes, some
 * run base ticks to see when periodic effects act, and some call instantaneous effects directly.
 * Values carry over from step to step within a test, so the order of the steps matters for the
 * expected numbers.
 */
#include "world/effect/MobEffect.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A mob standing in the air of a loaded neighbourhood on normal difficulty
// (no peaceful regeneration), health 10 in 0 .. 40 unless told otherwise.
class MobEffectTest : public testing::Test {
protected:
    // The region must exist before the mob is made in it. Widening the health range leaves room
    // for the 18 points of healing in the regeneration test.
    void SetUp() override {
        world.level.difficulty = 2;
        mob = TestMob::make(*world.region, Vec3(8, 100, 8));
        health().setRange(0, 40, 40);
    }

    // Returns a reference to the mob's own attribute, so buffs and range changes made through it
    // stay on the mob for the later steps of a test.
    AttributeInstance& health() { return mob->getAttribute(SharedAttributes::health); }

    // Declared before the mob because members are destroyed in reverse order: the mob goes first,
    // while the region it was made in still exists.
    ChunkNeighborhood world{{.radius = 0}};
    std::unique_ptr<TestMob> mob;
};

} // namespace

TEST(MobEffectTableTest, TheTwentyThreeEffects) {
    ChunkNeighborhood::registerAll();
    struct Case {
        int32_t id;
        const char* name;
        const char* descriptionId;
        bool harmful;
        int32_t color;
        int32_t icon;
        bool instantaneous;
    };
    // In these rows an icon of -1 goes with the three instantaneous effects, 6, 7 and 23. Icons
    // need not be unique: health boost and absorption both use 18.
    const Case cases[] = {
        {1, "speed", "potion.moveSpeed", false, 0x7CAFC6, 0, false},
        {2, "slowness", "potion.moveSlowdown", true, 0x5A6C81, 1, false},
        {3, "haste", "potion.digSpeed", false, 0xD9C043, 2, false},
        {4, "mining_fatigue", "potion.digSlowDown", true, 0x4A4217, 3, false},
        {5, "strength", "potion.damageBoost", false, 0x932423, 4, false},
        {6, "instant_heal", "potion.heal", false, 0xF82423, -1, true},
        {7, "instant_damage", "potion.harm", true, 0x430A09, -1, true},
        {8, "jump_boost", "potion.jump", false, 0x22FF4C, 10, false},
        {9, "nausea", "potion.confusion", true, 0x551D4A, 11, false},
        {10, "regeneration", "potion.regeneration", false, 0xCD5CAB, 7, false},
        {11, "resistance", "potion.resistance", false, 0x99453A, 14, false},
        {12, "fire_resistance", "potion.fireResistance", false, 0xE49A3A, 15, false},
        {13, "water_breathing", "potion.waterBreathing", false, 0x2E5299, 16, false},
        {14, "invisibility", "potion.invisibility", false, 0x7F8392, 8, false},
        {15, "blindness", "potion.blindness", true, 0x1F1F23, 13, false},
        {16, "night_vision", "potion.nightVision", false, 0x1F1FA1, 12, false},
        {17, "hunger", "potion.hunger", true, 0x587653, 9, false},
        {18, "weakness", "potion.weakness", true, 0x484D48, 5, false},
        {19, "poison", "potion.poison", true, 0x4E9331, 6, false},
        {20, "wither", "potion.wither", true, 0x352A27, 17, false},
        {21, "health_boost", "potion.healthBoost", false, 0xF87D23, 18, false},
        {22, "absorption", "potion.absorption", false, 0x2552A5, 18, false},
        {23, "saturation", "potion.saturation", false, 0xF82423, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MobEffect* effect = MobEffect::mobEffects[static_cast<size_t>(c.id)];
        // A missing entry must end the test here, since the checks below dereference the pointer.
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getId(), c.id);
        EXPECT_EQ(MobEffect::getByName(c.name), effect);
        EXPECT_EQ(effect->getDescriptionId(), c.descriptionId);
        EXPECT_EQ(effect->isHarmful(), c.harmful);
        EXPECT_EQ(effect->getColor(), c.color);
        EXPECT_EQ(effect->getIcon(), c.icon);
        EXPECT_EQ(effect->isInstantaneous(), c.instantaneous);
    }
    // Ids start at 1, so slot 0 stays null and code that walks the array has to expect that.
    // getById also accepts ids outside the array on either side and answers null, which plain
    // indexing cannot do.
    EXPECT_EQ(MobEffect::mobEffects[0], nullptr);
    EXPECT_EQ(MobEffect::getById(24), nullptr);
    EXPECT_EQ(MobEffect::getById(-1), nullptr);
    // After a repeated call, the lookup by name and the array must still lead to the same object.
    MobEffect::initEffects();
    EXPECT_EQ(MobEffect::getByName("speed"), MobEffect::mobEffects[1]) << "built once";
}

TEST_F(MobEffectTest, ModifiersOfTheLevel) {
    AttributeInstance& speed = mob->getAttribute(SharedAttributes::movementSpeed);
    speed.setDefaultValue(0.25f);
    mob->addEffect(ActiveMobEffect(MobEffect::kSpeed, 600, 1));
    // Amplifier 1 counts as two levels of 20 percent: 0.25 * (1 + 0.2 * 2) = 0.35.
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.35f);
    mob->addEffect(ActiveMobEffect(MobEffect::kSlowness, 600, 0));
    // The two factors multiply one after the other and give 0.2975; adding +40 and -15 percent
    // first would give 0.3125.
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.25f * 1.4f * 0.85f);
    mob->removeEffect(MobEffect::kSpeed);
    mob->removeEffect(MobEffect::kSlowness);
    // Taking both effects off must restore the base value, whichever order they were added in.
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.25f);

    mob->attributes->registerAttribute(SharedAttributes::attackDamage);
    AttributeInstance& damage = mob->getAttribute(SharedAttributes::attackDamage);
    mob->addEffect(ActiveMobEffect(MobEffect::kStrength, 600, 0));
    EXPECT_FLOAT_EQ(damage.getCurrentValue(), 2.0f * 2.3f);
    mob->removeEffect(MobEffect::kStrength);
    mob->addEffect(ActiveMobEffect(MobEffect::kWeakness, 600, 0));
    // Weakness subtracts 0.5 per level from the base of 2.0, where strength multiplied it.
    EXPECT_FLOAT_EQ(damage.getCurrentValue(), 1.5f);
    mob->addEffect(ActiveMobEffect(MobEffect::kWeakness, 600, 1));
    // Two levels give 2.0 - 1.0 = 1.0. If the first modifier were still in place, the result would
    // be 0.5.
    EXPECT_FLOAT_EQ(damage.getCurrentValue(), 1.0f) << "updated: taken off and put on again";

    // Health boost II raises the maximum by 8 and resets health to its
    // default; removal drops the maximum back.
    health().setRange(0, 20, 20);
    // Health is moved away from 20 first, so that the reset caused by the boost can be seen.
    health().addBuff(InstantaneousAttributeBuff(-5.0f, kBuffSilent));
    mob->addEffect(ActiveMobEffect(MobEffect::kHealthBoost, 600, 1));
    EXPECT_EQ(health().getMaxValue(), 28);
    EXPECT_EQ(health().getCurrentValue(), 20);
    mob->removeEffect(MobEffect::kHealthBoost);
    EXPECT_EQ(health().getMaxValue(), 20);
}

TEST_F(MobEffectTest, TickingEffectsActOnTheirIntervals) {
    // The base ticks on which health changed, with the new values.
    const auto run = [&](int32_t ticks) {
        std::vector<std::pair<int32_t, float>> changes;
        for (int32_t tick = 1; tick <= ticks; ++tick) {
            const float before = health().getCurrentValue();
            mob->baseTick();
            if (health().getCurrentValue() != before) {
                changes.emplace_back(tick, health().getCurrentValue());
            }
        }
        return changes;
    };

    mob->addEffect(ActiveMobEffect(MobEffect::kRegeneration, 900, 0));
    const auto healed = run(900);
    // The effect acts when the time left is a multiple of 50, starting with the full 900, which is
    // why the first change comes on tick 1 and the second on tick 51. That makes 900 / 50 = 18
    // points, from 10 up to 28.
    EXPECT_EQ(healed.size(), 18u) << "at 900, 850, ... 50 ticks left";
    EXPECT_EQ(healed.front().first, 1);
    EXPECT_EQ(healed[1].first, 51);
    EXPECT_EQ(health().getCurrentValue(), 28);
    EXPECT_FALSE(mob->hasEffect(MobEffect::kRegeneration)) << "run out";

    mob->addEffect(ActiveMobEffect(MobEffect::kPoison, 100, 0));
    const auto hurt = run(101);
    // The interval here is 25 ticks: poison acts with 100, 75, 50 and 25 ticks left, which are
    // ticks 1, 26, 51 and 76. The extra tick in the run shows that nothing happens at zero.
    EXPECT_EQ(hurt, (std::vector<std::pair<int32_t, float>>{{1, 27}, {26, 26}, {51, 25}, {76, 24}}));
    EXPECT_EQ(mob->lastHurt, 1);

    // Poison stops at 1 health; wither goes on.
    health().addBuff(InstantaneousAttributeBuff(-22.5f, kBuffSilent));
    mob->addEffect(ActiveMobEffect(MobEffect::kPoison, 100, 4));
    run(100);
    EXPECT_EQ(health().getCurrentValue(), 1.5f);
    // Poison is taken off so that the loss that follows comes from wither alone. Health then ends
    // at 0, the lower bound of its range.
    mob->removeEffect(MobEffect::kPoison);
    mob->addEffect(ActiveMobEffect(MobEffect::kWither, 100, 4));
    run(30);
    EXPECT_EQ(health().getCurrentValue(), 0);
}

TEST_F(MobEffectTest, InstantaneousEffectsAbsorptionAndMissingAttributes) {
    const MobEffect& heal = *MobEffect::getById(MobEffect::kInstantHeal);
    // The last argument scales the amount: level 0 heals 4, and 4 * 0.4 = 1.6 is rounded to 2,
    // taking health from 10 to 12. The next call heals 8 at full scale, and the damage call then
    // takes 6.
    heal.applyInstantaneousEffect(nullptr, nullptr, *mob, 0, 0.4f);
    EXPECT_EQ(health().getCurrentValue(), 12) << "floor(1.6 + 0.5)";
    heal.applyInstantaneousEffect(nullptr, nullptr, *mob, 1, 1.0f);
    EXPECT_EQ(health().getCurrentValue(), 20);
    MobEffect::getById(MobEffect::kInstantDamage)->applyInstantaneousEffect(nullptr, nullptr, *mob, 0, 1.0f);
    EXPECT_EQ(health().getCurrentValue(), 14);

    AttributeInstance& absorption = mob->getAttribute(SharedAttributes::absorption);
    mob->addEffect(ActiveMobEffect(MobEffect::kAbsorption, 600, 1));
    EXPECT_EQ(absorption.getCurrentValue(), 8);
    // Using up 3 of the 8 points makes the next step meaningful: a stronger effect must give 12,
    // not 12 on top of the 5 that are left.
    absorption.addBuff(InstantaneousAttributeBuff(-3.0f, kBuffChange));
    mob->addEffect(ActiveMobEffect(MobEffect::kAbsorption, 600, 2));
    EXPECT_EQ(absorption.getCurrentValue(), 12) << "from the default again, then 4 * 3";
    mob->removeEffect(MobEffect::kAbsorption);
    EXPECT_EQ(absorption.getCurrentValue(), 0);

    // The hunger effect needs exhaustion, saturation needs hunger: a plain
    // mob has neither and takes the rest of each effect all the same.
    mob->addEffect(ActiveMobEffect(MobEffect::kHunger, 20, 0));
    mob->baseTick();
    EXPECT_TRUE(mob->hasEffect(MobEffect::kHunger));
    mob->attributes->registerAttribute(Player::exhaustionAttribute);
    mob->attributes->registerAttribute(Player::hungerAttribute);
    // Replaces the weaker hunger effect. Two ticks at amplifier 1 add 2 * 0.025 * 2 = 0.1; had
    // amplifier 0 stayed, the sum would be 0.05.
    mob->addEffect(ActiveMobEffect(MobEffect::kHunger, 20, 1));
    mob->baseTick();
    mob->baseTick();
    EXPECT_FLOAT_EQ(mob->getAttribute(Player::exhaustionAttribute).getCurrentValue(), 0.1f)
        << "0.025 * (a + 1) every tick";
    AttributeInstance& hunger = mob->getAttribute(Player::hungerAttribute);
    hunger.addBuff(InstantaneousAttributeBuff(-10.0f, kBuffChange));
    // Saturation gives amplifier + 1 = 3 points, from 10 to 13. The scale of 0.1 does not reduce
    // it, unlike the healing above.
    MobEffect::getById(MobEffect::kSaturation)->applyInstantaneousEffect(nullptr, nullptr, *mob, 2, 0.1f);
    EXPECT_EQ(hunger.getCurrentValue(), 13);
}
