/*
 * Checks how a mob's health reacts to instantaneous buffs and to ticks: which losses become hurt
 * calls, when the invulnerability window holds a loss back, and when health grows by itself. Buffs
 * go in through the attribute, the delegate calls hurtCore on the mob, and WatchedMob notes cause
 * and damage before passing the call on. Difficulty is read from the fixture's level, so it must
 * be set before health is ticked.
 */
#include "world/entity/ai/attributes/HealthAttributeDelegate.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Writes down the damage events the delegate raises.
class WatchedMob : public PlainMob {
public:
    using PlainMob::PlainMob;
    bool hurtCore(const EntityDamageSource& source, int32_t damage) override {
        // Noted before Mob::hurtCore decides, so a hit refused inside the window still counts as
        // an event.
        events.push_back({source.cause, damage});
        return Mob::hurtCore(source, damage);
    }
    struct Event {
        int32_t cause;
        int32_t damage;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

class HealthAttributeDelegateTest : public testing::Test {
protected:
    // Above 0, because at 0 health refills by itself on ticks; the regeneration test sets its own
    // difficulty.
    void SetUp() override { world.level.difficulty = 2; }

    // With `value` health in 0 .. 20.
    std::unique_ptr<WatchedMob> mob(float value, EntityType type = 0x110C) {
        auto made = std::make_unique<WatchedMob>(*world.region, type);
        made->setPos(Vec3(8, 100, 8));
        AttributeInstance& health = made->getAttribute(SharedAttributes::health);
        health.setRange(0, 20, 20);
        health.resetToMaxValue();
        // Starts from the full 20 and takes off the rest: mob(19.6f) adds -0.4. The silent type
        // raises no event, so events is still empty when a test begins.
        health.addBuff(InstantaneousAttributeBuff(value - 20.0f, kBuffSilent));
        return made;
    }
    static void buff(Mob& target, float amount, int32_t type) {
        target.getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(amount, type));
    }

    ChunkNeighborhood world{{.radius = 0}};
};

using Event = WatchedMob::Event;

} // namespace

TEST_F(HealthAttributeDelegateTest, LossesOfWholePointsBecomeDamageEvents) {
    struct Case {
        float from;
        float amount;
        int32_t type;
        float to;
        std::vector<Event> events;
    };
    // 19.6 to 19.1 crosses no whole point, so nothing is raised. Poison that would take 1.5 down
    // to 0.5 is dropped, while 3 to 2 passes. The cause is 15 for wither, 16 for starvation and 14
    // for the other losses that raise an event.
    const Case cases[] = {
        {19.6f, -0.5f, kBuffHarm, 19.1f, {}},         {3.0f, -1.0f, kBuffPoison, 2.0f, {{14, 1}}},
        {1.5f, -1.0f, kBuffPoison, 1.5f, {}},         {10.0f, -3.0f, kBuffHarm, 7.0f, {{14, 3}}},
        {10.0f, -1.0f, kBuffWither, 9.0f, {{15, 1}}}, {10.0f, -1.0f, kBuffStarvation, 9.0f, {{16, 1}}},
        {10.0f, -2.0f, kBuffChange, 8.0f, {{14, 2}}}, {10.0f, -2.0f, kBuffSilent, 8.0f, {}},
        {10.0f, 2.0f, kBuffHeal, 12.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.amount << " type " << c.type);
        auto target = mob(c.from);
        buff(*target, c.amount, c.type);
        EXPECT_FLOAT_EQ(target->getHealth(), c.to);
        EXPECT_EQ(target->events, c.events);
    }

    // Inside the window a refused event keeps the old value, except for a
    // Change, which keeps its loss.
    auto windowed = mob(10.0f);
    buff(*windowed, -3.0f, kBuffHarm);
    buff(*windowed, -2.0f, kBuffHarm);
    EXPECT_EQ(windowed->getHealth(), 7.0f);
    // Health runs 10, 7, 7, 5: the second Harm is undone, this Change is not. The three events
    // include the refused Harm.
    buff(*windowed, -2.0f, kBuffChange);
    EXPECT_EQ(windowed->getHealth(), 5.0f);
    EXPECT_EQ(windowed->events.size(), 3u);
}

TEST_F(HealthAttributeDelegateTest, HealingOpensHalfAWindowAndSwapsForTheUndead) {
    auto healed = mob(10.0f);
    buff(*healed, 3.0f, kBuffHeal);
    EXPECT_EQ(healed->invulnerableTime, 10);
    healed->invulnerableTime = 0;
    buff(*healed, 2.0f, kBuffChange);
    EXPECT_EQ(healed->invulnerableTime, 10) << "a gain by Change heals";

    auto undead = mob(10.0f, 0x30B20);
    buff(*undead, 4.0f, kBuffHeal);
    EXPECT_EQ(undead->getHealth(), 6.0f);
    EXPECT_EQ(undead->events, (std::vector<Event>{{14, 4}}));
    // For this type the signs swap: Heal 4 took 10 to 6 as damage, and Harm -6 now adds 6 to give
    // 12, even right after the hit.
    buff(*undead, -6.0f, kBuffHarm);
    EXPECT_EQ(undead->getHealth(), 12.0f);
    EXPECT_EQ(undead->invulnerableTime, 10);
}

TEST_F(HealthAttributeDelegateTest, PeacefulRegenerationEveryTwentyTicksOnTheHost) {
    world.level.difficulty = 0;
    auto resting = mob(10.0f);
    AttributeInstance& health = resting->getAttribute(SharedAttributes::health);
    for (int32_t tick = 1; tick <= 60; ++tick) {
        health.tick();
        // Whole-number division: ticks 1 to 19 expect 10, tick 20 expects 11 and tick 60 expects
        // 13.
        EXPECT_EQ(resting->getHealth(), 10.0f + static_cast<float>(tick / 20)) << tick;
    }
    world.level.difficulty = 1;
    for (int32_t tick = 0; tick < 40; ++tick) {
        health.tick();
    }
    EXPECT_EQ(resting->getHealth(), 13.0f);

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    auto copy = std::make_unique<WatchedMob>(*client.region);
    AttributeInstance& copyHealth = copy->getAttribute(SharedAttributes::health);
    // No range is set here, so the copy keeps its starting health of 10, and -5 leaves the 5 that
    // must stay.
    copyHealth.addBuff(InstantaneousAttributeBuff(-5.0f, kBuffSilent));
    for (int32_t tick = 0; tick < 40; ++tick) {
        copyHealth.tick();
    }
    EXPECT_EQ(copy->getHealth(), 5.0f) << "a client copy waits for the host";
}
