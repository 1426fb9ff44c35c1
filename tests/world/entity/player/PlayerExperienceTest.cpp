/*
 * Exercises the player's rules for experience, food, attacks and damage taken. Food, saturation,
 * exhaustion and level progress are attributes, and the food rules run when an attribute is
 * ticked, so the tests set a value, tick that one attribute by hand and read the outcome.
 * Difficulty is read from the level. The starvation and combat tables build a new world for each
 * case, so that health, timers and exhaustion do not carry over from one row to the next.
 */
#include "world/entity/player/Player.h"

#include "support/PlayerWorld.h"
#include "support/RecordingSoundListener.h"
#include "support/TestEntity.h"
#include "support/TestLevel.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"

#include <gtest/gtest.h>

namespace {

float valueOf(Player& player, const AttributeDefinition& definition) {
    return player.getAttribute(definition).getCurrentValue();
}

// Writes the value directly, without a gameplay call, so that a test can start from a chosen
// state.
void set(Player& player, const AttributeDefinition& definition, float value) {
    player.getAttribute(definition).setCurrentValue(value);
}

} // namespace

TEST(PlayerExperienceTest, RequirementsByLevel) {
    // The pairs fit a rise of 2 a level up to 14 (7 + 14 * 2 = 35), 5 a level from 15 to 29 (37 +
    // 14 * 5 = 107) and 9 a level from 30 (112 + 24761 * 9 = 222961). They sit on both sides of
    // each change of slope.
    const int32_t cases[][2] = {{0, 7}, {14, 35}, {15, 37}, {29, 107}, {30, 112}, {24791, 222961}};
    for (const auto& [level, needed] : cases) {
        EXPECT_EQ(Player::xpNeededForLevel(level), needed) << level;
    }
}

TEST(PlayerExperienceTest, PointsCarryIntoLevels) {
    PlayerWorld host;
    Player& player = *host.player;
    // Seven points are exactly what level 0 needs, so one level is gained and no progress is left,
    // while the score keeps the points.
    player.addExperience(7);
    EXPECT_EQ(player.getLevel(), 1);
    EXPECT_FLOAT_EQ(valueOf(player, Player::experienceAttribute), 0.0f);
    EXPECT_EQ(player.score, 7);

    player.resetExperience();
    player.addExperience(100);
    // 7 + 9 + 11 + 13 + 15 + 17 = 72 for six levels, 28 of the 19 the next
    // one needs is more than one: 7 levels and 9 of 21 left.
    EXPECT_EQ(player.getLevel(), 7);
    EXPECT_NEAR(valueOf(player, Player::experienceAttribute), 9.0f / 21.0f, 1e-4f);

    player.resetExperience();
    player.addLevels(3);
    // Taking five levels from three stops at 0 instead of -2, and the requirement goes back to
    // that of level 0.
    player.addLevels(-5);
    EXPECT_EQ(player.getLevel(), 0);
    EXPECT_EQ(player.getXpNeededForNextLevel(), 7);
}

TEST(PlayerExperienceTest, TheLevelUpSoundEveryFiveLevelsAtMostEveryHundredTicks) {
    PlayerWorld host;
    Player& player = *host.player;
    RecordingSoundListener listener;
    host.world.level.addListener(listener);
    auto& sounds = listener.sounds;
    player.tickCount = 500;
    player.addLevels(5);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "random.levelup");
    // Level 5 gives 0.125 and level 30 further down gives 0.75, in both cases a fortieth per
    // level.
    EXPECT_NEAR(sounds[0].volume, 0.125f, 1e-5f);
    player.addLevels(5);
    EXPECT_EQ(sounds.size(), 1u) << "not twice within 100 ticks";
    player.tickCount = 601;
    // 10 + 20 makes level 30, and tick 601 is 101 past the last sound at 500.
    player.addLevels(20);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[1].volume, 0.75f, 1e-5f);
    player.tickCount = 800;
    // 199 ticks have passed since the last sound, so the waiting time would allow one; the level
    // alone prevents it.
    player.addLevels(1);
    EXPECT_EQ(sounds.size(), 2u) << "31 is no multiple of five";
    EXPECT_EQ(player.getExperienceReward(), 100);
    // The listener is destroyed before host is, so the level has to let go of it first.
    host.world.level.removeListener(listener);
}

TEST(PlayerExperienceTest, EatingAndExhaustionMoveTheFoodValues) {
    PlayerWorld host;
    Player& player = *host.player;
    host.world.level.difficulty = 2;
    set(player, Player::hungerAttribute, 10.0f);
    set(player, Player::saturationAttribute, 0.0f);
    // Saturation gains 4 * 0.6 * 2 = 4.8, and its upper limit follows the new food level of 14.
    player.eat(4, 0.6f);
    EXPECT_FLOAT_EQ(valueOf(player, Player::hungerAttribute), 14.0f);
    EXPECT_FLOAT_EQ(valueOf(player, Player::saturationAttribute), 4.8f);
    EXPECT_FLOAT_EQ(player.getAttribute(Player::saturationAttribute).getMaxValue(), 14.0f);

    // Every time exhaustion reaches 4 it costs saturation, then food.
    player.addExhaustion(4.5f);
    // By the end of this tick 4 has come off 4.5, and saturation has paid one point, from 4.8 to
    // 3.8.
    player.getAttribute(Player::exhaustionAttribute).tick();
    EXPECT_FLOAT_EQ(valueOf(player, Player::exhaustionAttribute), 0.5f);
    EXPECT_FLOAT_EQ(valueOf(player, Player::saturationAttribute), 3.8f);
    set(player, Player::saturationAttribute, 0.0f);
    // The 0.5 left over makes this 4.5. With saturation at 0 the point comes from food instead, 14
    // to 13.
    player.addExhaustion(4.0f);
    player.getAttribute(Player::exhaustionAttribute).tick();
    EXPECT_FLOAT_EQ(valueOf(player, Player::hungerAttribute), 13.0f);

    // A jump, a sprinting jump; a client charges nothing itself.
    set(player, Player::exhaustionAttribute, 0.0f);
    player.causeJumpExhaustion();
    player.setSprinting(true);
    player.causeJumpExhaustion();
    EXPECT_FLOAT_EQ(valueOf(player, Player::exhaustionAttribute), 1.0f);
    PlayerWorld client(true);
    client.player->eat(4, 1.0f);
    client.player->addExhaustion(1.0f);
    EXPECT_FLOAT_EQ(valueOf(*client.player, Player::hungerAttribute), 20.0f);
    EXPECT_FLOAT_EQ(valueOf(*client.player, Player::exhaustionAttribute), 0.0f);
}

TEST(PlayerExperienceTest, TheFoodTickByDifficulty) {
    struct Case {
        int32_t difficulty;
        float health;
        float expected;
    };
    // Starving for 80 ticks: stops at 10, at 1 on normal, never on hard.
    const Case cases[] = {
        {1, 10.0f, 10.0f}, {1, 12.0f, 11.0f}, {2, 1.0f, 1.0f}, {2, 2.0f, 1.0f}, {3, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        PlayerWorld host;
        Player& player = *host.player;
        host.world.level.difficulty = c.difficulty;
        set(player, Player::hungerAttribute, 0.0f);
        set(player, SharedAttributes::health, c.health);
        AttributeInstance& hunger = player.getAttribute(Player::hungerAttribute);
        // 80 ticks are one starvation step, so health drops by a single point or stays. On
        // difficulty 1, 12 falls to 11 while 10 holds.
        for (int tick = 0; tick < 80; ++tick) {
            hunger.tick();
        }
        EXPECT_FLOAT_EQ(player.getHealth(), c.expected) << c.difficulty << " " << c.health;
    }

    // Well fed and hurt: 1 health every 80 ticks for 3 exhaustion.
    PlayerWorld fed;
    Player& player = *fed.player;
    fed.world.level.difficulty = 2;
    set(player, SharedAttributes::health, 15.0f);
    AttributeInstance& hunger = player.getAttribute(Player::hungerAttribute);
    // Only hunger is ticked, so the exhaustion charged for healing stays in its attribute and can
    // be read afterwards.
    for (int tick = 0; tick < 80; ++tick) {
        hunger.tick();
    }
    EXPECT_FLOAT_EQ(player.getHealth(), 16.0f);
    EXPECT_FLOAT_EQ(valueOf(player, Player::exhaustionAttribute), 3.0f);

    // On peaceful the food level grows every 10 ticks; creative players are
    // left alone.
    fed.world.level.difficulty = 0;
    set(player, Player::hungerAttribute, 5.0f);
    // Two steps of one point raise food from 5 to 7. The creative run below repeats the same ticks
    // without effect.
    for (int tick = 0; tick < 20; ++tick) {
        hunger.tick();
    }
    EXPECT_FLOAT_EQ(valueOf(player, Player::hungerAttribute), 7.0f);
    player.setPlayerGameType(1);
    for (int tick = 0; tick < 20; ++tick) {
        hunger.tick();
    }
    EXPECT_FLOAT_EQ(valueOf(player, Player::hungerAttribute), 7.0f);
}

TEST(PlayerExperienceTest, AttackDamageWithEffectsAndCriticalHits) {
    MobEffect::initEffects();
    struct Case {
        int32_t strength;
        int32_t weakness;
        bool critical;
        int32_t expected;
    };
    // The first two numbers are effect amplifiers, with -1 for no effect. A plain blow does 2.
    // Strength 0 and 1 raise it to 3 and 4, weakness 0 lowers it to 1, a critical hit makes it 3,
    // and weakness 3 ends at 0, not below.
    const Case cases[] = {
        {-1, -1, false, 2}, {0, -1, false, 3}, {-1, 0, false, 1},
        {1, -1, false, 4},  {-1, -1, true, 3}, {-1, 3, false, 0},
    };
    for (const Case& c : cases) {
        PlayerWorld host;
        Player& player = *host.player;
        TestMob target(*host.world.region);
        if (c.strength >= 0) {
            player.addEffect(ActiveMobEffect(MobEffect::kStrength, 100, c.strength));
        }
        if (c.weakness >= 0) {
            player.addEffect(ActiveMobEffect(MobEffect::kWeakness, 100, c.weakness));
        }
        // Falling while off the ground is what makes the blow critical.
        if (c.critical) {
            player.fallDistance = 1.0f;
            player.onGround = false;
        }
        const bool hit = player.attack(target);
        // A blow reduced to 0 is no hit: attack returns false, and the side effects below are
        // checked only for real damage.
        EXPECT_EQ(hit, c.expected > 0);
        EXPECT_EQ(target.hurtDamage, c.expected) << c.strength << " " << c.weakness << " " << c.critical;
        if (hit) {
            EXPECT_EQ(target.hurtCause, 2);
            EXPECT_FLOAT_EQ(valueOf(player, Player::exhaustionAttribute), 0.3f);
            EXPECT_EQ(player.lastHurtMob, target.uniqueId);
        }
        EXPECT_EQ(host.sender.of<AnimatePacket>().size(), c.critical ? 1u : 0u);
    }
}

TEST(PlayerExperienceTest, DamageTakenByDifficultyAndAbilities) {
    struct Case {
        int32_t difficulty;
        int32_t damage;
        int32_t taken;
    };
    // Difficulty 1 turns 9 into 4 but leaves 1 as it is, 2 changes nothing, 3 turns 3 into 4 (one
    // and a half times, rounded down), and 0 takes no health.
    const Case cases[] = {{1, 1, 1}, {1, 9, 4}, {2, 5, 5}, {3, 3, 4}, {0, 5, 0}};
    for (const Case& c : cases) {
        PlayerWorld host;
        Player& player = *host.player;
        host.world.level.difficulty = c.difficulty;
        TestEntity zombie(*host.world.region, 0x30B20);
        player.hurt(EntityDamageByEntitySource(2, zombie), c.damage);
        EXPECT_FLOAT_EQ(player.getHealth(), 20.0f - static_cast<float>(c.taken))
            << c.difficulty << " " << c.damage;
    }

    PlayerWorld host;
    Player& player = *host.player;
    host.world.level.adventureSettings.noMvP = true;
    TestEntity zombie(*host.world.region, 0x30B20);
    EXPECT_FALSE(player.hurt(EntityDamageByEntitySource(2, zombie), 5)) << "mobs do not hurt players";

    // The mob still belongs to the first world, which stays alive to the end of the test, so it
    // can serve as the source here too.
    PlayerWorld creative(false, 1);
    EXPECT_FALSE(creative.player->hurt(EntityDamageSource(EntityDamageSource::kCauseLava), 5));
    EXPECT_FALSE(creative.player->hurt(EntityDamageByEntitySource(2, zombie), 5));
    EXPECT_FLOAT_EQ(creative.player->getHealth(), 20.0f);
}
