/*
 * Checks how a mob's timed effects merge, expire, change its attributes and reach clients. The mob
 * tests call addEffect, removeEffect or tickEffects and read back the stored effect, the attribute
 * it modifies or the synced data items. Adding and removing act on the attributes at once, while
 * the colour, the ambient byte and invisibility are worked out at the next tickEffects, so the
 * order of those calls matters. The sync test goes one step further, through sendDirtyData to the
 * packets a player gets. The last tests cover destroying a mob that still has an effect on it.
 */
#include "world/entity/Mob.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/HostLevelTest.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Passed to mob() where an undead type is needed: regeneration and poison do not take on it,
// wither does.
constexpr EntityType kZombie = 0x30B20;

// gtest builds a new fixture for each test, so no effect or level state carries over. The mobs are
// locals of the test body and therefore go before world does.
class MobEffectsTest : public testing::Test {
protected:
    void SetUp() override { world.level.difficulty = 2; }

    // Health 20 is the base the health boost check counts from: one level of the boost makes the
    // maximum 24.
    std::unique_ptr<PlainMob> mob(EntityType type = 0x110C) {
        return PlainMob::make(*world.region, Vec3(8, 100, 8), 20.0f, type);
    }

    ChunkNeighborhood world{{.radius = 0}};
};

// The first true is the ambient flag, the second is showParticles.
ActiveMobEffect ambient(int32_t id, int32_t duration, int32_t amplifier) {
    return {id, duration, amplifier, true, true};
}

} // namespace

TEST_F(MobEffectsTest, TheMergeRules) {
    auto target = mob();
    EXPECT_FALSE(target->hasEffect(MobEffect::kSpeed));
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 600, 0));
    // Same level, so the durations are compared: 200 against the running 600 leaves 600.
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 200, 0));
    EXPECT_EQ(target->getEffect(MobEffect::kSpeed)->duration, 600) << "the longer stays";
    // The level is compared before the duration. Amplifier 1 beats 0, so the entry becomes 100
    // ticks long although 600 were left.
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 100, 1));
    EXPECT_EQ(target->getEffect(MobEffect::kSpeed)->amplifier, 1);
    EXPECT_EQ(target->getEffect(MobEffect::kSpeed)->duration, 100) << "a higher level takes both";
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 9000, 0));
    EXPECT_EQ(target->getEffect(MobEffect::kSpeed)->duration, 100) << "a lower level changes nothing";

    // Ambient merges: a non-ambient one of the same level that is not
    // longer clears the flag; a longer one only extends.
    struct Case {
        // The flag of the effect already on the mob; ambient and duration below are what must be
        // there after the merge.
        bool entryAmbient;
        ActiveMobEffect added;
        bool ambient;
        int32_t duration;
    };
    // The entry always starts at 100 ticks. An ambient 50 changes neither field; a plain 100 is no
    // longer than the entry, so it clears the flag; a plain 150 extends the entry and leaves it
    // ambient.
    for (const Case& c : {Case{false, ambient(MobEffect::kHaste, 50, 0), false, 100},
                          Case{true, ActiveMobEffect(MobEffect::kHaste, 100, 0), false, 100},
                          Case{true, ActiveMobEffect(MobEffect::kHaste, 150, 0), true, 150}}) {
        // A new mob for each case, since a merge into the previous case's entry would start from
        // the wrong flag and duration.
        auto merged = mob();
        merged->addEffect(ActiveMobEffect(MobEffect::kHaste, 100, 0, c.entryAmbient));
        merged->addEffect(c.added);
        EXPECT_EQ(merged->getEffect(MobEffect::kHaste)->ambient, c.ambient);
        EXPECT_EQ(merged->getEffect(MobEffect::kHaste)->duration, c.duration);
    }

    // The show-particles flag always follows the last one added.
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 1, 0, false, false));
    // The effect just added lost the merge, with amplifier 0 against 1, and still its flag was
    // taken over.
    EXPECT_FALSE(target->getEffect(MobEffect::kSpeed)->showParticles);
    EXPECT_TRUE(target->hasEffect(*MobEffect::mobEffects[MobEffect::kSpeed]));
}

TEST_F(MobEffectsTest, WhoTakesWhatAndWhatIsIgnored) {
    auto zombie = mob(kZombie);
    // The refusal happens inside addEffect without any sign to the caller, so the test has to ask
    // hasEffect afterwards.
    zombie->addEffect(ActiveMobEffect(MobEffect::kRegeneration, 100));
    zombie->addEffect(ActiveMobEffect(MobEffect::kPoison, 100));
    zombie->addEffect(ActiveMobEffect(MobEffect::kWither, 100));
    EXPECT_FALSE(zombie->hasEffect(MobEffect::kRegeneration));
    EXPECT_FALSE(zombie->hasEffect(MobEffect::kPoison));
    EXPECT_TRUE(zombie->hasEffect(MobEffect::kWither));

    auto dead = mob();
    // Brings health to 0 without going through hurt, so the refusal below depends on the health
    // alone.
    dead->getAttribute(SharedAttributes::health).resetToMinValue();
    dead->addEffect(ActiveMobEffect(MobEffect::kSpeed, 100));
    EXPECT_FALSE(dead->effectsPresent);

    // Ids from a save or a peer that name no effect change nothing.
    auto target = mob();
    // Zero, a negative and numbers up to 100000: adding, removing and looking up must each check
    // the range before the id serves as an index. Removing an effect that was never there must
    // change nothing either.
    for (const int32_t id : {0, -1, 24, 255, 100000}) {
        target->addEffect(ActiveMobEffect(id, 100));
        target->removeEffect(id);
        EXPECT_EQ(target->getEffect(id), nullptr);
    }
    EXPECT_FALSE(target->effectsPresent);
    EXPECT_TRUE(target->activeEffects.empty());
    // 1000 is cut to 127, the most a signed byte holds, which is the type amplifiers are saved in.
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 100, 1000));
    EXPECT_EQ(target->getEffect(MobEffect::kSpeed)->amplifier, 127);

    // Durations run out at the effect tick; duration 1 goes at the next.
    target->addEffect(ActiveMobEffect(MobEffect::kHaste, 1));
    // One tick uses up the whole duration of haste, while speed still has most of its 100 left.
    target->tickEffects();
    EXPECT_FALSE(target->hasEffect(MobEffect::kHaste));
    EXPECT_TRUE(target->hasEffect(MobEffect::kSpeed));
    // Speed is the last effect, so taking it off must also clear effectsPresent.
    target->removeEffect(MobEffect::kSpeed);
    EXPECT_FALSE(target->effectsPresent);
    // 0.7 is the unmodified speed. Each speed level adds a fifth of it, so a modifier left behind
    // from amplifier 127 could not be missed.
    EXPECT_FLOAT_EQ(target->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f)
        << "its modifier went with it";
}

TEST_F(MobEffectsTest, VisualsParticlesAndSpeed) {
    EffectsListener effects;
    world.level.addListener(effects);
    auto target = mob();
    target->addEffect(ActiveMobEffect(MobEffect::kSpeed, 1000));
    target->addEffect(ActiveMobEffect(MobEffect::kPoison, 1000));
    // addEffect merely raises this flag. The next tickEffects works out the visuals and lowers it
    // again.
    EXPECT_TRUE(target->effectsChanged);
    // Empties the dirty range first, so that minDirtyId and maxDirtyId below show what tickEffects
    // alone has marked.
    target->entityData.packDirty();
    target->tickEffects();
    EXPECT_FALSE(target->effectsChanged);
    // Two effects give one mixed colour. Its red byte, 0x65 or 101, is checked again on the
    // particles below.
    EXPECT_EQ(target->entityData.getInt(Mob::kDataEffectColor), 0x65A17B);
    EXPECT_EQ(target->entityData.getByte(Mob::kDataEffectAmbient), 0);
    // Items 7 and 8 are the colour and the ambient byte. The byte is marked for sending even
    // though its value is still 0.
    EXPECT_EQ(target->entityData.minDirtyId, 7) << "both marked again";
    EXPECT_EQ(target->entityData.maxDirtyId, 8);

    // About every other tick a plain particle of the colour.
    for (int32_t i = 0; i < 200; ++i) {
        target->tickEffects();
    }
    // The listener also heard the tick before the loop, so this covers 201 ticks, or about 100
    // particles. The draws are random, hence the wide bounds of 60 and 140.
    const int32_t shown = effects.count(ParticleType::Effect);
    EXPECT_GT(shown, 60);
    EXPECT_LT(shown, 140);
    ASSERT_FALSE(effects.particles.empty());
    // The particle's direction carries the colour, each channel divided by 255: 101 * 0.003921569
    // is about 0.396.
    EXPECT_FLOAT_EQ(effects.particles[0].direction.x, 101 * 0.003921569f);

    // Ambient everywhere: the ambient byte, and ambient particles.
    auto calm = mob();
    calm->addEffect(ambient(MobEffect::kHaste, 100, 0));
    calm->tickEffects();
    EXPECT_EQ(calm->entityData.getByte(Mob::kDataEffectAmbient), 1);
    // Invisibility: the flag and the hidden name tag; gone with the effect.
    calm->addEffect(ActiveMobEffect(MobEffect::kInvisibility, 100));
    calm->tickEffects();
    EXPECT_TRUE(calm->isInvisible());
    EXPECT_FALSE(calm->isNameTagVisible());
    // Haste is still ambient, but invisibility is not, and one plain effect is enough to bring the
    // byte back to 0.
    EXPECT_EQ(calm->entityData.getByte(Mob::kDataEffectAmbient), 0);
    calm->removeEffect(MobEffect::kInvisibility);
    calm->removeEffect(MobEffect::kHaste);
    // Invisibility and colour are brought up to date by this tick, not by removeEffect.
    calm->tickEffects();
    EXPECT_FALSE(calm->isInvisible());
    EXPECT_EQ(calm->entityData.getInt(Mob::kDataEffectColor), 0);

    // A client copy's own adds clear the flag without working the visuals
    // out.
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    auto copy = PlainMob::make(*client.region, Vec3(8, 100, 8));
    copy->addEffect(ActiveMobEffect(MobEffect::kSpeed, 100));
    copy->tickEffects();
    EXPECT_FALSE(copy->effectsChanged);
    EXPECT_EQ(copy->entityData.getInt(Mob::kDataEffectColor), 0);
    EXPECT_FLOAT_EQ(copy->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f)
        << "only the host applies the modifiers";

    // The speed the effects give.
    EXPECT_FLOAT_EQ(target->getEffectSpeed(), 1.2f * 0.7f);
    target->addEffect(ActiveMobEffect(MobEffect::kSlowness, 100, 1));
    EXPECT_FLOAT_EQ(target->getEffectSpeed(), 1.2f * 0.7f * 2 * 0.85f);
    // The listener is a local and dies before the fixture's level, which would otherwise keep a
    // reference to it.
    world.level.removeListener(effects);
}

TEST_F(MobEffectsTest, GoingTakesEveryEffectOff) {
    auto target = mob();
    target->addEffect(ActiveMobEffect(MobEffect::kHealthBoost, 100, 0));
    // 20 from the fixture plus 4 for the first level of the boost. This also proves that there is
    // a modifier for the destructor to take off.
    EXPECT_EQ(target->getMaxHealth(), 24);
    // The destructor removes each effect; the attribute table is still
    // there for it.
    target.reset();
    // Getting here is the check. With the mob gone there is nothing left to compare, and a bad
    // access in the destructor would have ended the run.
    SUCCEED();
}

namespace {

// A suite of its own, because gtest wants all tests of one suite to use the same fixture class and
// this one needs a host with a joined player.
class MobSyncTest : public HostLevelTest {};

} // namespace

TEST_F(MobSyncTest, TheHostSendsChangedAttributesAndDataToTheDimension) {
    ServerLevel& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    // The mob is placed six tiles above the player, and only once the area around the player is
    // ready.
    pumpUntil([&] { return readyAround(player); });
    auto made = PlainMob::make(host.getDimension(0)->getTileSource(), Vec3(8, 70, 8));
    // Taken before the move below: made is empty afterwards, but the mob itself stays at the same
    // address under its new owner.
    PlainMob& mob = *made;
    ASSERT_TRUE(host.addEntity(std::move(made)));
    // Flushes what construction left dirty. Together with the clear below, this leaves only
    // packets caused by the effect and the health change.
    mob.sendDirtyData();
    sender.sent.clear();

    mob.addEffect(ActiveMobEffect(MobEffect::kSpeed, 100));
    mob.getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(-2.0f, kBuffSilent));
    // Must come before sendDirtyData, as the colour and ambient items are written here; without it
    // there would be no data packet to find.
    mob.tickEffects();
    mob.sendDirtyData();
    const auto updates = sender.of<UpdateAttributesPacket>();
    // Two attributes changed, yet they share one packet.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]->how, RecordingPacketSender::How::To);
    EXPECT_EQ(updates[0]->peer, player.owner);
    const UpdateAttributesPacket& update = *updates[0]->as<UpdateAttributesPacket>();
    EXPECT_EQ(update.id, mob.uniqueId);
    // This follows the order of the changes above, not that of the attribute table, where health
    // stands before movement speed.
    ASSERT_EQ(update.attributes.size(), 2u) << "speed, then health";
    EXPECT_EQ(update.attributes[0].name, "generic.movementSpeed");
    // 0.7 * 1.2, the base speed with one level of speed on it.
    EXPECT_FLOAT_EQ(update.attributes[0].value, 0.84f);
    EXPECT_EQ(update.attributes[1].name, "generic.health");
    EXPECT_EQ(update.attributes[1].min, 0);
    EXPECT_EQ(update.attributes[1].max, 20);
    EXPECT_EQ(update.attributes[1].value, 18);
    const auto data = sender.of<SetEntityDataPacket>();
    ASSERT_EQ(data.size(), 1u);
    std::vector<uint8_t> ids;
    for (const std::unique_ptr<DataItem>& item : data[0]->as<SetEntityDataPacket>()->items) {
        ids.push_back(item->id);
    }
    EXPECT_EQ(ids, (std::vector<uint8_t>{7, 8}));

    // Nothing changed: nothing sent.
    sender.sent.clear();
    mob.sendDirtyData();
    EXPECT_TRUE(sender.sent.empty());
}

// A record whose effect raised the health attribute: destroying the mob
// must not run the health code on a half-destroyed object.
TEST_F(MobEffectsTest, AMobWithHealthBoostIsDestroyedCleanly) {
    for (const int32_t saveId : {12, 32}) { // a pig, a zombie
        SCOPED_TRACE(saveId);
        CompoundTag tag;
        tag.putInt("id", saveId);
        // There is no Attributes list in this record, so the health comes from this key. 24 fits
        // only under the boosted maximum.
        tag.putShort("Health", 24);
        auto effect = std::make_unique<CompoundTag>();
        effect->putByte("Id", static_cast<int8_t>(MobEffect::kHealthBoost));
        effect->putInt("Duration", 600);
        auto effects = std::make_unique<ListTag>();
        effects->add(std::move(effect));
        tag.put("ActiveEffects", std::move(effects));
        std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
        ASSERT_NE(loaded, nullptr);
        // An unchecked cast: it relies on both save ids making a class derived from Mob.
        auto* boosted = static_cast<Mob*>(loaded.get());
        ASSERT_TRUE(boosted->hasEffect(MobEffect::kHealthBoost));
        // Into the boost: above the health the mob may have without it.
        boosted->heal(4);
        // Taking the boost off lowers the maximum below the current health, so the health would
        // have to follow in the middle of destruction. No expectation comes after it; surviving
        // the reset is the result.
        loaded.reset();
    }
}
