/*
 * Checks how a tamable animal stores, reloads and resolves its owner and its sitting state, and
 * what it sends out when it is tamed. A minimal subclass supplies the sit goal that the base
 * reaches through a pointer, so an order written by setSitting can be read back from the goal.
 * Each test gets a fresh TameWorld with one such animal in it, owned by the world. The save tests
 * write into a tag and read it into a second animal that is never added to the world.
 */
#include "world/entity/animal/TamableAnimal.h"

#include "nbt/CompoundTag.h"
#include "support/TameWorld.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/level/ParticleType.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The least tamable kind: the base's behaviour with a sit goal of its own.
class PlainTamable : public TamableAnimal {
public:
    // The base keeps a plain pointer to the member goal, so it is set in the body, after sit is
    // built, and a copied or moved animal would still point at the goal of the old one.
    explicit PlainTamable(TileSource& region) : TamableAnimal(region), sit(*this) { sitGoal = &sit; }
    EntityType getEntityTypeId() const override { return 0x5770; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return nullptr; }
    SitGoal sit;
};

class TamableAnimalTest : public testing::Test {
protected:
    TameWorld tame;
    // Built from tame, so it must stay declared after it.
    PlainTamable& animal = tame.world.add<PlainTamable>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
};

} // namespace

TEST_F(TamableAnimalTest, SavesOwnerAndSittingAndReseatsOnLoad) {
    EXPECT_FALSE(animal.isTame());
    EXPECT_FALSE(animal.isSitting());
    CompoundTag wild;
    animal.addAdditionalSaveData(wild);
    EXPECT_EQ(wild.getInt64("OwnerNew"), -1);
    // The type is checked as well because getByte also gives 0 for a key that holds another type.
    EXPECT_TRUE(wild.contains("Sitting", Tag::Byte));
    EXPECT_EQ(wild.getByte("Sitting"), 0);
    EXPECT_FALSE(wild.contains("Owner")) << "never written";

    animal.setOwner(tame.player->getOrCreateUniqueID());
    animal.setSitting(true);
    EXPECT_TRUE(animal.sit.getSitOrder()) << "sitting writes the order";
    CompoundTag saved;
    animal.addAdditionalSaveData(saved);

    PlainTamable loaded(*tame.world.region);
    loaded.readAdditionalSaveData(saved);
    EXPECT_EQ(loaded.getOwnerId(), tame.player->getOrCreateUniqueID());
    EXPECT_TRUE(loaded.isSitting());
    EXPECT_TRUE(loaded.sit.getSitOrder()) << "re-seated through its goal";
    EXPECT_EQ(loaded.getOwner(), tame.player);
}

TEST_F(TamableAnimalTest, AnOldIntOwnerWinsAndReadsUnsigned) {
    struct Case {
        const char* name;
        void (*fill)(CompoundTag&);
        int64_t owner;
    };
    // The mere presence of Owner decides which key is read: a byte there still shuts out OwnerNew
    // and reads as 0. The int is widened without its sign, so -1 becomes 4294967295, an owner, and
    // not the -1 that means wild. A tag with neither key gives owner 0, which is tame too.
    const Case cases[] = {
        {"both keys", [](CompoundTag& t) { t.putInt("Owner", 5), t.putInt64("OwnerNew", 9); }, 5},
        {"old -1", [](CompoundTag& t) { t.putInt("Owner", -1); }, 4294967295LL},
        {"new only", [](CompoundTag& t) { t.putInt64("OwnerNew", 9); }, 9},
        {"old key of another type", [](CompoundTag& t) { t.putByte("Owner", 3), t.putInt64("OwnerNew", 9); },
         0},
        {"new key of another type", [](CompoundTag& t) { t.putInt("OwnerNew", 9); }, 0},
        {"neither", [](CompoundTag&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundTag tag;
        c.fill(tag);
        PlainTamable loaded(*tame.world.region);
        loaded.readAdditionalSaveData(tag);
        EXPECT_EQ(loaded.getOwnerId(), c.owner);
        EXPECT_TRUE(loaded.isTame()) << "0 counts as an owner";
        EXPECT_FALSE(loaded.isSitting());
    }
}

TEST_F(TamableAnimalTest, TheOwnerIsOnlyALoadedPlayer) {
    EXPECT_EQ(animal.getOwner(), nullptr) << "none";
    auto& other = tame.world.add<PlainTamable>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    animal.setOwner(other.getOrCreateUniqueID());
    EXPECT_EQ(animal.getOwner(), nullptr) << "not a player";
    // The id stays stored although nothing answers to it, so isTame holds while getOwner is null:
    // one can't stand in for the other.
    animal.setOwner(12345);
    EXPECT_EQ(animal.getOwner(), nullptr) << "not loaded";
    EXPECT_TRUE(animal.isTame());
    animal.setOwner(tame.player->getOrCreateUniqueID());
    EXPECT_EQ(animal.getOwner(), tame.player);
    tame.player->remove();
    EXPECT_EQ(animal.getOwner(), nullptr) << "removed";
}

TEST_F(TamableAnimalTest, TheSameOwnerTwiceMarksTheItemOnce) {
    // Empties what building and adding the animal left dirty, so the one item counted next comes
    // from setOwner.
    animal.entityData.packDirty();
    animal.setOwner(42);
    EXPECT_EQ(animal.entityData.packDirty().size(), 1u);
    animal.setOwner(42);
    EXPECT_FALSE(animal.entityData.isDirty());
}

TEST_F(TamableAnimalTest, TamingEventsShowSevenHeartsOrSevenPuffs) {
    animal.handleEntityEvent(TamableAnimal::kEventTamed);
    EXPECT_EQ(tame.world.effects.count(ParticleType::Heart), 7);
    EXPECT_EQ(tame.world.effects.count(ParticleType::Smoke), 0);
    tame.world.effects.clear();
    animal.handleEntityEvent(TamableAnimal::kEventTameFailed);
    EXPECT_EQ(tame.world.effects.count(ParticleType::Smoke), 7);
    EXPECT_EQ(tame.world.effects.count(ParticleType::Heart), 0);
    for (const auto& effect : tame.world.effects.particles) {
        EXPECT_NEAR(effect.position.x, 0.5f, animal.bbWidth + 1e-4f);
        EXPECT_GE(effect.position.y, GoalWorld::kFeet + 0.5f);
    }

    animal.handleEntityEvent(2);
    EXPECT_EQ(animal.hurtTime, Mob::kHurtDuration) << "other events reach the mob";
}

TEST_F(TamableAnimalTest, TameTelemetryNamesPlayerAnimalAndTaming) {
    animal.sendTameTelemetry(*tame.player);
    const auto sent = tame.telemetry();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->type, TelemetryEventPacket::kMobInteraction);
    EXPECT_EQ(sent[0]->value, 2);
    EXPECT_EQ(sent[0]->id, tame.player->uniqueId);
    EXPECT_EQ(sent[0]->mobId, animal.uniqueId);
    EXPECT_EQ(sent[0]->priority, 2);
    EXPECT_EQ(sent[0]->reliability, 3);
}
