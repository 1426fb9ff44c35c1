/*
 * Checks the ocelot from wild spawn to tamed cat: taming with fish, sit orders, breeding, saving,
 * attack, despawning, sounds and kittens. The fixture's TameWorld supplies the player, the held
 * item and the recorded events, and two helpers give either a wild cat already following the fish
 * or one owned by the player. Where a result hangs on chance, the cat's random is seeded just
 * before the call so that its first draw is known, or many cats are tried and the average is
 * checked. Most tests call the cat's methods directly, while the last one lets ticks run its
 * goals.
 */
#include "world/entity/animal/Ocelot.h"

#include "nbt/CompoundTag.h"
#include "support/TameWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class OcelotTest : public testing::Test {
protected:
    // A wild ocelot 2 blocks from the player, creeping after its fish.
    Ocelot& tempted(int32_t fish = 5, float x = 2.5f) {
        // The fish must be in hand before canUse is asked, since the goal answers to what the
        // player holds.
        tame.hold(TameWorld::kRawFish, fish);
        Ocelot& cat = tame.world.add<Ocelot>(Vec3(x, GoalWorld::kFeet, 0.5f));
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(cat.temptGoal->canUse());
        cat.temptGoal->start();
        return cat;
    }
    // Reads the selected item without a null check, so call it only while the player holds
    // something.
    int32_t held() { return tame.player->getSelectedItem()->count; }
    // An ocelot tamed by the player, standing.
    Ocelot& tamed(const Vec3& at = Vec3(2.5f, GoalWorld::kFeet, 0.5f)) {
        Ocelot& cat = tame.world.add<Ocelot>(at);
        // Sets owner and cat type directly, without interactWith, so no fish is used and no sit
        // order is given.
        cat.setOwner(tame.player->getOrCreateUniqueID());
        cat.setCatType(Ocelot::kRed);
        return cat;
    }

    TameWorld tame;
};

} // namespace

TEST_F(OcelotTest, ANewOcelotIsAWildShyCat) {
    Ocelot cat(*tame.world.region);
    EXPECT_EQ(cat.getEntityTypeId(), 0x5716);
    EXPECT_EQ(cat.rendererId, 43);
    EXPECT_FLOAT_EQ(cat.bbWidth, 0.6f);
    EXPECT_FLOAT_EQ(cat.bbHeight, 0.7f);
    EXPECT_FLOAT_EQ(cat.getMaxHealth(), 10.0f);
    EXPECT_FLOAT_EQ(cat.getHealth(), 10.0f);
    EXPECT_FLOAT_EQ(cat.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.3f);
    EXPECT_EQ(cat.entityData.getInt(Ocelot::kDataHealth), 10);
    EXPECT_EQ(cat.getCatType(), Ocelot::kWild);
    EXPECT_EQ(cat.getTexture(), "mob/cat/ocelot.png");
    EXPECT_FLOAT_EQ(cat.walkAnimScale, 1.2f);
    EXPECT_TRUE(cat.getNavigation().avoidWater);
    EXPECT_NE(cat.sitGoal, nullptr);
    EXPECT_NE(cat.temptGoal, nullptr);
    EXPECT_EQ(cat.getAmbientSound(), nullptr) << "silent while wild";
    EXPECT_STREQ(cat.getHurtSound(), "mob.cat.hit");
    EXPECT_STREQ(cat.getDeathSound(), "mob.cat.hit");
    cat.causeFallDamage(30.0f);
    EXPECT_FLOAT_EQ(cat.getHealth(), 10.0f) << "no fall damage";
}

TEST_F(OcelotTest, FishTamesACreepingOcelotOneTimeInThree) {
    Ocelot& cat = tempted();
    // Picks a seed whose first one-in-three draw fails. This works only while the taming roll is
    // the first draw interactWith makes from the cat's random; an earlier draw would shift the
    // result.
    cat.random.setSeed(TameWorld::seedWhoseFirstDraw(3, false));
    EXPECT_TRUE(cat.interactWith(*tame.player));
    EXPECT_FALSE(cat.isTame());
    EXPECT_EQ(held(), 4) << "a failed attempt eats the fish";
    EXPECT_EQ(tame.events(cat.uniqueId), std::vector<int32_t>{TamableAnimal::kEventTameFailed});

    cat.random.setSeed(TameWorld::seedWhoseFirstDraw(3, true));
    EXPECT_TRUE(cat.interactWith(*tame.player));
    EXPECT_EQ(held(), 3);
    EXPECT_EQ(cat.getOwnerId(), tame.player->uniqueId);
    EXPECT_GE(cat.getCatType(), Ocelot::kBlack);
    EXPECT_LE(cat.getCatType(), Ocelot::kSiamese);
    EXPECT_NE(cat.getTexture(), "mob/cat/ocelot.png");
    EXPECT_TRUE(cat.getSitOrder()) << "sits at once";
    // The failed try's event is still recorded in front, so the last one is checked.
    EXPECT_EQ(tame.events(cat.uniqueId).back(), TamableAnimal::kEventTamed);
    // Exactly one record after two tries: the failed one sends no telemetry.
    ASSERT_EQ(tame.telemetry().size(), 1u);
    EXPECT_EQ(tame.telemetry()[0]->value, 2);
    EXPECT_EQ(tame.telemetry()[0]->mobId, cat.uniqueId);
}

TEST_F(OcelotTest, TamingOverManyCatsTakesThreeFishOnAverageAndGivesEveryCatType) {
    std::set<int32_t> types;
    int32_t fish = 0;
    constexpr int32_t kCats = 60;
    for (int32_t i = 0; i < kCats; ++i) {
        Ocelot& cat = tempted(64);
        // The limit matches the 64 fish in hand. At one in three, a cat that is still wild after
        // 64 tries has a chance of about 5 in a million million.
        for (int32_t tries = 0; !cat.isTame() && tries < 64; ++tries) {
            ASSERT_TRUE(cat.interactWith(*tame.player));
            ++fish;
        }
        // A cat left wild would add its wild type here and break the exact set below.
        types.insert(cat.getCatType());
        cat.remove();
    }
    EXPECT_EQ(types, (std::set<int32_t>{1, 2, 3}));
    // Allows 120 to 240 fish for the 60 cats, about three standard errors either side of the
    // expected 180.
    EXPECT_NEAR(static_cast<float>(fish) / kCats, 3.0f, 1.0f);
}

TEST_F(OcelotTest, FishDoesNothingUnlessTheOcelotCreepsCloseBy) {
    struct Case {
        const char* name;
        float x;
        bool creeping;
        int32_t item;
    };
    // Each case breaks just one of the three conditions and keeps the other two, so each refusal
    // has a single cause.
    for (const Case& c :
         {Case{"not creeping", 2.5f, false, TameWorld::kRawFish},
          Case{"too far", -1.5f, true, TameWorld::kRawFish}, Case{"no fish", 2.5f, true, TameWorld::kBone}}) {
        SCOPED_TRACE(c.name);
        Ocelot& cat = tempted(5, c.x);
        if (!c.creeping) {
            cat.temptGoal->stop();
        }
        // Swapped only now, because tempted() needs the raw fish to start the goal.
        tame.hold(c.item, 5);
        EXPECT_FALSE(cat.interactWith(*tame.player));
        EXPECT_EQ(held(), 5) << "nothing eaten";
        EXPECT_FALSE(cat.isTame());
        cat.remove();
    }
    // Neither the tamed nor the failed event was sent: a refused fish is not even an attempt.
    EXPECT_TRUE(tame.sender.of<EntityEventPacket>().empty());

    // The random is not seeded here, so the try may tame or fail; only the accepted use and the
    // fish count are checked.
    tame.player->abilities.instabuild = true;
    Ocelot& cat = tempted(1);
    EXPECT_TRUE(cat.interactWith(*tame.player));
    EXPECT_EQ(held(), 1) << "a creative player keeps the fish";
}

TEST_F(OcelotTest, TheOwnerFlipsTheSitOrderOrFeedsFishForBreeding) {
    Ocelot& cat = tamed();
    tame.emptyHand();
    // Returns false although the order changed: an order does not count as using the item.
    EXPECT_FALSE(cat.interactWith(*tame.player));
    EXPECT_TRUE(cat.getSitOrder());
    // No tick runs in this test, so the sit goal cannot act on the order and the sitting state is
    // set by hand.
    cat.setSitting(true);
    tame.hold(TameWorld::kBone);
    EXPECT_FALSE(cat.interactWith(*tame.player));
    EXPECT_FALSE(cat.getSitOrder()) << "the opposite of sitting";

    tame.hold(TameWorld::kRawFish, 3);
    EXPECT_TRUE(cat.interactWith(*tame.player)) << "fed";
    EXPECT_EQ(cat.inLove, Animal::kLoveTicks);
    EXPECT_EQ(held(), 2);

    TestPlayer& stranger = tame.world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f), "tova", 8);
    const bool before = cat.getSitOrder();
    EXPECT_FALSE(cat.interactWith(stranger));
    EXPECT_EQ(cat.getSitOrder(), before) << "only the owner gives orders";
}

TEST_F(OcelotTest, AHitClearsTheSitOrder) {
    Ocelot& cat = tamed();
    cat.setSitOrder(true);
    cat.inLove = 100;
    // One point out of 10 health, so the cat survives and its state can be read afterwards.
    cat.hurt(EntityDamageSource(2), 1);
    EXPECT_FALSE(cat.getSitOrder());
    EXPECT_EQ(cat.inLove, 0);
    EXPECT_EQ(cat.fleeTime, 60);
}

TEST_F(OcelotTest, OnlyTamePairsMateAndTheirKittensKeepOwnerAndType) {
    Ocelot& mother = tamed();
    Ocelot& father = tamed(Vec3(3.5f, GoalWorld::kFeet, 2.5f));
    Ocelot& wild = tame.world.add<Ocelot>(Vec3(1.5f, GoalWorld::kFeet, 3.5f));
    Ocelot& wilder = tame.world.add<Ocelot>(Vec3(1.5f, GoalWorld::kFeet, 5.5f));
    // All four are in love, so the refusals that follow come from wildness or from being the same
    // cat.
    for (Ocelot* cat : {&mother, &father, &wild, &wilder}) {
        cat->inLove = 300;
    }
    EXPECT_TRUE(mother.canMate(&father));
    EXPECT_FALSE(mother.canMate(&wild)) << "a wild partner";
    EXPECT_FALSE(wild.canMate(&wilder)) << "wild ocelots never breed";
    EXPECT_FALSE(mother.canMate(&mother));
    // Now both are tame but only one is in love, which is not enough.
    father.inLove = 0;
    EXPECT_FALSE(mother.canMate(&father));

    // getBreedOffspring does not ask canMate: the father's love is 0 here, and the wild pair
    // further down gets a kitten too.
    std::unique_ptr<Mob> kitten = mother.getBreedOffspring(father);
    auto& cat = dynamic_cast<Ocelot&>(*kitten);
    EXPECT_EQ(cat.getOwnerId(), tame.player->uniqueId);
    // Both parents are red, so this holds whichever of them passes on its type.
    EXPECT_EQ(cat.getCatType(), Ocelot::kRed);
    std::unique_ptr<Mob> stray = wild.getBreedOffspring(wilder);
    EXPECT_FALSE(dynamic_cast<Ocelot&>(*stray).isTame());
    EXPECT_EQ(dynamic_cast<Ocelot&>(*stray).getCatType(), Ocelot::kWild);
}

TEST_F(OcelotTest, CatTypeSavesAndOddTypesGetThePlainTexture) {
    Ocelot& cat = tamed();
    cat.setCatType(Ocelot::kSiamese);
    CompoundTag tag;
    cat.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getByte("CatType"), 3);
    // Built directly and not through the factory, so the type, texture and owner can only come
    // from the tag.
    Ocelot loaded(*tame.world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.getCatType(), Ocelot::kSiamese);
    EXPECT_EQ(loaded.getTexture(), "mob/cat/siamese.png");
    EXPECT_EQ(loaded.getOwnerId(), tame.player->uniqueId);

    // The first row names the tuple type, which fixes it for the braced rows after it; the lambdas
    // capture nothing, so they convert to function pointers. A byte of 7 is kept as 7 without
    // clamping, while an int tag of 2 is not accepted as a byte and gives 0, the same as no tag.
    for (auto [fill, type, texture] :
         {std::tuple<void (*)(CompoundTag&), int32_t, const char*>{
              [](CompoundTag& t) { t.putByte("CatType", 7); }, 7, "ocelot"},
          {[](CompoundTag& t) { t.putInt("CatType", 2); }, 0, "mob/cat/ocelot.png"},
          {[](CompoundTag&) {}, 0, "mob/cat/ocelot.png"}}) {
        CompoundTag odd;
        fill(odd);
        Ocelot other(*tame.world.region);
        other.readAdditionalSaveData(odd);
        EXPECT_EQ(other.getCatType(), type);
        EXPECT_EQ(other.getTexture(), texture);
    }
}

TEST_F(OcelotTest, ItsAttackDealsThreeAndItSneaksOrSprintsBySpeed) {
    Ocelot& cat = tame.world.add<Ocelot>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    auto prey = TestMob::make(*tame.world.region, Vec3(3.5f, GoalWorld::kFeet, 0.5f), 0x170A);
    EXPECT_TRUE(cat.doHurtTarget(*prey));
    EXPECT_EQ(prey->hurtDamage, 3);
    EXPECT_EQ(prey->hurtCause, 2);

    struct Case {
        float speed;
        bool sneaking;
        bool sprinting;
    };
    // The order matters: the second case also shows that sneaking is switched off again, and the
    // third that sprinting is.
    for (const Case& c : {Case{0.6f, true, false}, Case{1.33f, false, true}, Case{0.8f, false, false}}) {
        cat.getMoveControl().setWantedPosition(9.5f, GoalWorld::kFeet, 0.5f, c.speed);
        cat.customServerAiStep();
        EXPECT_EQ(cat.isSneaking(), c.sneaking) << c.speed;
        EXPECT_EQ(cat.isSprinting(), c.sprinting) << c.speed;
    }
}

TEST_F(OcelotTest, OnlyAnOldWildOcelotMayGoAndOnlyATameOneSpeaks) {
    Ocelot& cat = tame.world.add<Ocelot>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    // The limit itself still keeps the cat: 2400 ticks, two minutes at 20 a second, is not enough
    // and 2401 is.
    cat.tickCount = 2400;
    EXPECT_FALSE(cat.removeWhenFarAway());
    cat.tickCount = 2401;
    EXPECT_TRUE(cat.removeWhenFarAway());
    cat.setOwner(tame.player->getOrCreateUniqueID());
    EXPECT_FALSE(cat.removeWhenFarAway());

    cat.inLove = 10;
    EXPECT_STREQ(cat.getAmbientSound(), "mob.cat.purr");
    cat.inLove = 0;
    std::set<std::string> sounds;
    for (int32_t i = 0; i < 64; ++i) {
        // The cat must be tame by now, since a wild one returns null and a std::string cannot be
        // built from that.
        sounds.insert(cat.getAmbientSound());
    }
    EXPECT_EQ(sounds, (std::set<std::string>{"mob.cat.meow", "mob.cat.purreow"}));
}

TEST_F(OcelotTest, OneSpawnInSevenBringsTwoWildKittens) {
    for (const bool kittens : {false, true}) {
        SCOPED_TRACE(kittens);
        // The two runs stand 4 blocks apart, beyond the search box of one block around each cat.
        Ocelot& cat = tame.world.add<Ocelot>(Vec3(kittens ? -10.5f : -6.5f, GoalWorld::kFeet, -6.5f));
        cat.setRot(90.0f, 10.0f);
        // Needs the one-in-seven draw to be the first that finalizeSpawn makes from the cat's
        // random.
        cat.random.setSeed(TameWorld::seedWhoseFirstDraw(7, kittens));
        cat.finalizeSpawn();
        const std::vector<Entity*> found =
            tame.world.region->getEntitiesOfType(Ocelot::kType, cat.bb.grow(1.0f), nullptr);
        // The search excludes nobody, so the cat itself is counted: 1 alone, or 3 with two
        // kittens.
        ASSERT_EQ(found.size(), kittens ? 3u : 1u);
        for (Entity* entity : found) {
            auto& kitten = static_cast<Ocelot&>(*entity);
            if (&kitten == &cat) {
                continue;
            }
            EXPECT_TRUE(kitten.isBaby());
            EXPECT_EQ(kitten.getAge(), -24000);
            EXPECT_FALSE(kitten.isTame());
            // Shrinking to half size shifts it by the change of width.
            EXPECT_NEAR(kitten.pos.x, cat.pos.x, 0.31f);
            // The width goes from 0.6 to 0.3, a change of 0.3, and the margin lies just above it.
            EXPECT_NEAR(kitten.pos.z, cat.pos.z, 0.31f);
            EXPECT_FLOAT_EQ(kitten.yRot, 90.0f);
            // The kitten takes the cat's yaw of 90 but not its pitch of 10.
            EXPECT_FLOAT_EQ(kitten.xRot, 0.0f);
            EXPECT_FLOAT_EQ(kitten.bbWidth, 0.3f) << "half size";
            kitten.remove();
        }
        cat.remove();
    }
}

TEST_F(OcelotTest, TheFactoryMakesOcelotsBySaveIdAndLoadsThem) {
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(22, *tame.world.region, Vec3(0.5f, 64.0f, 0.5f), Vec2(0.0f, 0.0f));
    ASSERT_NE(dynamic_cast<Ocelot*>(made.get()), nullptr);
    auto& cat = static_cast<Ocelot&>(*made);
    // No player in the world has to match this id; it only has to come through the save unchanged.
    cat.setOwner(77);
    cat.setCatType(Ocelot::kBlack);
    CompoundTag saved;
    ASSERT_TRUE(cat.save(saved));
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&saved, *tame.world.region);
    // The pointer form of the cast gives null both for a failed load and for another class, so the
    // check below covers both.
    auto* copy = dynamic_cast<Ocelot*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOwnerId(), 77);
    EXPECT_EQ(copy->getCatType(), Ocelot::kBlack);
    EXPECT_EQ(EntityFactory::getEntityTypeName(Ocelot::kType), "Ocelot");
}

TEST_F(OcelotTest, ATamedCatSitsThroughItsGoalsAndStandsWhenHurt) {
    Ocelot& cat = tempted();
    for (int32_t i = 0; i < 3; ++i) {
        cat.tick(); // settles onto the floor
    }
    // The ticks above may have stopped the tempt goal, and without it running the fish would be
    // refused.
    if (!cat.temptGoal->isRunning()) {
        cat.temptGoal->start();
    }
    // Seeded after the settling ticks, as draws made during them would use up the known first one.
    cat.random.setSeed(TameWorld::seedWhoseFirstDraw(3, true));
    ASSERT_TRUE(cat.interactWith(*tame.player));
    // interactWith only gives the order; the cat sits once its goals have been ticked.
    for (int32_t i = 0; i < 5; ++i) {
        cat.tick();
    }
    EXPECT_TRUE(cat.isSitting()) << "the sit goal runs from the order";
    cat.hurt(EntityDamageSource(2), 1);
    for (int32_t i = 0; i < 5; ++i) {
        cat.tick();
    }
    EXPECT_FALSE(cat.isSitting()) << "the owner is here and the order is gone";
}
