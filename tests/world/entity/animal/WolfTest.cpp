/*
 * Drives a wolf through the calls the game makes on it and checks its health, mood, orders,
 * sounds, breeding, saving, shaking and spawning. Being wild or tame decides much of it: setting
 * an owner moves maximum health from 8 to 20 and the bite from 2 to 4. An interaction writes a sit
 * order, which the sit goal turns into sitting during later ticks. Health set on the attribute
 * reaches the synced item in newServerAiStep, so tests run that step after changing it. Where
 * chance decides, the generator is seeded just before the call or many draws are collected.
 */
#include "world/entity/animal/Wolf.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "support/TameWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/ParticleType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;

class WolfTest : public testing::Test {
protected:
    float attack(const Wolf& wolf) const {
        return wolf.getAttribute(SharedAttributes::attackDamage).getCurrentValue();
    }
    // A wolf tamed by the player, standing, at `health`.
    Wolf& tamed(float health = 20.0f, const Vec3& at = Vec3(2.5f, GoalWorld::kFeet, 0.5f)) {
        Wolf& wolf = tame.world.add<Wolf>(at);
        // The owner comes first because taming sets health to 20, which would overwrite the value
        // asked for.
        wolf.setOwner(tame.player->getOrCreateUniqueID());
        wolf.getAttribute(SharedAttributes::health).setCurrentValue(health);
        wolf.newServerAiStep();
        return wolf;
    }
    // Reads through the selected item, so call it while the hand holds something.
    int32_t held() { return tame.player->getSelectedItem()->count; }

    TameWorld tame;
};

} // namespace

TEST_F(WolfTest, ANewWolfIsWildWithEightHealthUntilItsFirstStepSaysSo) {
    Wolf& wolf = tame.world.add<Wolf>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    EXPECT_EQ(wolf.getEntityTypeId(), 0x570E);
    EXPECT_EQ(wolf.rendererId, 11);
    EXPECT_FLOAT_EQ(wolf.bbWidth, 0.6f);
    EXPECT_FLOAT_EQ(wolf.bbHeight, 0.8f);
    EXPECT_FLOAT_EQ(wolf.getHealth(), 8.0f);
    EXPECT_FLOAT_EQ(wolf.getMaxHealth(), 8.0f);
    EXPECT_FLOAT_EQ(attack(wolf), 2.0f);
    EXPECT_FLOAT_EQ(wolf.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.3f);
    EXPECT_EQ(wolf.getTexture(), "mob/wolf.png");
    EXPECT_EQ(wolf.getCollarColor(), 0);
    EXPECT_FLOAT_EQ(wolf.getTailAngle(), 0.62831855f);
    EXPECT_FALSE(wolf.shouldDespawn());
    EXPECT_TRUE(wolf.getNavigation().avoidWater);
    EXPECT_STREQ(wolf.getHurtSound(), "mob.wolf.hurt");
    EXPECT_STREQ(wolf.getDeathSound(), "mob.wolf.death");
    EXPECT_EQ(wolf.entityData.getInt(Wolf::kDataHealth), 10) << "the mob's health at that point";
    wolf.newServerAiStep();
    EXPECT_EQ(wolf.entityData.getInt(Wolf::kDataHealth), 8);

    auto prey = TestMob::make(*tame.world.region, Vec3(3.5f, GoalWorld::kFeet, 0.5f), 0x170D);
    EXPECT_TRUE(wolf.doHurtTarget(*prey));
    EXPECT_EQ(prey->hurtDamage, 2);
    EXPECT_EQ(prey->hurtCause, 2);
    // No player has to be behind the id: storing an owner is enough to raise the bite from 2 to 4.
    wolf.setOwner(99);
    EXPECT_TRUE(wolf.doHurtTarget(*prey));
    EXPECT_EQ(prey->hurtDamage, 4) << "a tame wolf bites harder";
}

TEST_F(WolfTest, ABoneTamesAWildWolfOneTimeInThree) {
    Wolf& wolf = tame.world.add<Wolf>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    for (int32_t i = 0; i < 3; ++i) {
        wolf.tick(); // settles onto the floor
    }
    tame.hold(TameWorld::kBone, 5);
    // The seed makes the taming roll come out as a miss. It is set right before the call, since a
    // tick in between could use up the first draw.
    wolf.random.setSeed(TameWorld::seedWhoseFirstDraw(3, false));
    EXPECT_TRUE(wolf.interactWith(*tame.player));
    EXPECT_FALSE(wolf.isTame());
    EXPECT_EQ(held(), 4);
    EXPECT_EQ(tame.events(wolf.uniqueId), std::vector<int32_t>{TamableAnimal::kEventTameFailed});

    wolf.random.setSeed(TameWorld::seedWhoseFirstDraw(3, true));
    EXPECT_TRUE(wolf.interactWith(*tame.player));
    EXPECT_EQ(held(), 3);
    EXPECT_EQ(wolf.getOwnerId(), tame.player->uniqueId);
    EXPECT_FLOAT_EQ(wolf.getHealth(), 20.0f);
    EXPECT_FLOAT_EQ(wolf.getMaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(attack(wolf), 4.0f);
    EXPECT_EQ(wolf.getCollarColor(), Wolf::kTamedCollar);
    EXPECT_TRUE(wolf.getSitOrder());
    EXPECT_EQ(wolf.getTexture(), "mob/wolf_tame.tga");
    // The list still holds the failed try, so the last entry is the one to look at; telemetry
    // counts one, since a miss reports none.
    EXPECT_EQ(tame.events(wolf.uniqueId).back(), TamableAnimal::kEventTamed);
    ASSERT_EQ(tame.telemetry().size(), 1u);
    EXPECT_EQ(tame.telemetry()[0]->value, 2);
    EXPECT_EQ(tame.interactions(), (std::vector<std::string>{"1", "1"})) << "each bone offered";

    Wolf& angry = tame.world.add<Wolf>(Vec3(1.5f, GoalWorld::kFeet, 2.5f));
    angry.setAngry(true);
    EXPECT_FALSE(angry.interactWith(*tame.player));
    EXPECT_EQ(held(), 3) << "an angry wolf takes no bone";
}

TEST_F(WolfTest, MeatHealsATameWolfBelowTwentyElseTheOwnerTogglesSitting) {
    Wolf& wolf = tamed(15.0f);
    tame.hold(TameWorld::kBeef, 3);
    EXPECT_TRUE(wolf.interactWith(*tame.player));
    EXPECT_FLOAT_EQ(wolf.getHealth(), 15.0f + TameWorld::kBeefNutrition);
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(tame.interactions(), std::vector<std::string>{"8"});
    EXPECT_FALSE(wolf.getSitOrder()) << "eating is all it did";

    // At 20 the same beef can't heal, so it feeds for breeding instead, and the call goes on to
    // flip the order as well.
    wolf.getAttribute(SharedAttributes::health).setCurrentValue(20.0f);
    wolf.newServerAiStep();
    EXPECT_TRUE(wolf.interactWith(*tame.player)) << "fed for breeding";
    EXPECT_EQ(wolf.inLove, Animal::kLoveTicks);
    EXPECT_TRUE(wolf.getSitOrder()) << "and the order toggled";
    EXPECT_EQ(held(), 1);

    // Sitting also sets the order, so the flip has to end at false. The call returns false
    // although it changed the order: the result doesn't tell whether anything happened.
    wolf.setSitting(true);
    tame.hold(TameWorld::kBread, 3);
    EXPECT_FALSE(wolf.interactWith(*tame.player)) << "bread is not meat";
    EXPECT_FALSE(wolf.getSitOrder()) << "the opposite of sitting";
    EXPECT_EQ(held(), 3);
}

TEST_F(WolfTest, ADyeOfAnotherColourSparesTheSitOrderAndTextsFollowTheHand) {
    Wolf& wolf = tamed();
    // tamed() does not set a collar colour itself, and the red dye case needs one to match.
    wolf.setCollarColor(Wolf::kTamedCollar);
    TestPlayer& stranger = tame.world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 2.5f), "tova", 8);
    struct Case {
        const char* name;
        int32_t item; // 0 for an empty hand
        int32_t aux;
        bool sitting;
        const char* ownerText;
        bool toggles;
    };
    const Case cases[] = {
        {"empty hand", 0, 0, false, "action.interact.sit", true},
        {"empty hand, sitting", 0, 0, true, "action.interact.stand", true},
        {"red dye, the collar's colour", TameWorld::kDye, 1, false, "action.interact.sit", true},
        {"blue dye", TameWorld::kDye, 4, false, "action.interact.wolfcollar", false},
        {"meat at full health", TameWorld::kBeef, 0, false, "action.interact.feed", true},
        {"bread", TameWorld::kBread, 0, true, "action.interact.stand", true},
    };
    // One wolf serves all the cases. Hand and seat are set anew each time, but love from the beef
    // or a changed collar would carry over, so the red dye case stands before the blue one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item == 0) {
            tame.emptyHand();
        } else {
            tame.hold(c.item, 5, c.aux);
        }
        wolf.setSitting(c.sitting);
        EXPECT_EQ(wolf.getInteractText(*tame.player), c.ownerText);
        EXPECT_TRUE(wolf.canInteractWith(*tame.player));
        EXPECT_EQ(wolf.getInteractText(stranger), "") << "only the owner gives orders";
        wolf.interactWith(stranger);
        EXPECT_EQ(wolf.getSitOrder(), c.sitting);
        wolf.interactWith(*tame.player);
        // For example, an empty hand on a sitting wolf starts at true and ends at false, while
        // blue dye starts at false and stays there.
        EXPECT_EQ(wolf.getSitOrder(), c.toggles ? !c.sitting : c.sitting);
    }

    Wolf& wild = tame.world.add<Wolf>(Vec3(1.5f, GoalWorld::kFeet, 2.5f));
    tame.hold(TameWorld::kBone, 5);
    EXPECT_EQ(wild.getInteractText(*tame.player), "action.interact.tame");
    wild.setAngry(true);
    EXPECT_EQ(wild.getInteractText(*tame.player), "");
    EXPECT_FALSE(wild.canInteractWith(*tame.player));
}

TEST_F(WolfTest, APlayersHitAngersAWildWolfAndTheOwnersHitIsForgiven) {
    Wolf& wolf = tame.world.add<Wolf>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    auto zombie = TestMob::make(*tame.world.region, Vec3(3.5f, GoalWorld::kFeet, 0.5f), 0x30B20);
    wolf.inLove = 50;
    EXPECT_TRUE(wolf.hurt(EntityDamageByEntitySource(2, *zombie), 1));
    EXPECT_FALSE(wolf.isAngry()) << "a zombie's hit";
    EXPECT_EQ(wolf.inLove, 0);
    EXPECT_EQ(wolf.fleeTime, 60);

    // Ends the protection left by the first hit, so that the second one counts in full.
    wolf.invulnerableTime = 0;
    EXPECT_TRUE(wolf.hurt(EntityDamageByEntitySource(2, *tame.player), 1));
    EXPECT_TRUE(wolf.isAngry());
    EXPECT_EQ(wolf.getTexture(), "mob/wolf_angry.png");
    EXPECT_STREQ(wolf.getAmbientSound(), "mob.wolf.growl");
    EXPECT_FLOAT_EQ(wolf.getTailAngle(), 1.5393804f);
    wolf.newServerAiStep();
    EXPECT_TRUE(wolf.isAngry()) << "it turns on the player";
    EXPECT_EQ(wolf.getTarget(), tame.player);
    // Both the target and the memory of who hit it are cleared, otherwise a goal could pick the
    // player again in the next step and the anger would stay.
    wolf.setTarget(nullptr);
    wolf.lastHurtByMob = -1;
    wolf.newServerAiStep();
    EXPECT_FALSE(wolf.isAngry()) << "no target: calm again";

    Wolf& pet = tamed(20.0f, Vec3(1.5f, GoalWorld::kFeet, 2.5f));
    EXPECT_TRUE(pet.hurt(EntityDamageByEntitySource(2, *tame.player), 1));
    EXPECT_FALSE(pet.isAngry());
    EXPECT_EQ(pet.lastHurtByPlayer, -1) << "the owner's hit is not held against it";
    EXPECT_EQ(pet.lastHurtByPlayerTime, 0);
}

TEST_F(WolfTest, TheAmbientSoundsAndTheTailFollowHealth) {
    Wolf& wolf = tamed(5.0f);
    // The sound is drawn at random, so 64 calls gather the possible ones; comparing whole sets
    // catches an unwanted sound as well as a missing one.
    std::set<std::string> low;
    for (int32_t i = 0; i < 64; ++i) {
        low.insert(wolf.getAmbientSound());
    }
    EXPECT_EQ(low, (std::set<std::string>{"mob.wolf.bark", "mob.wolf.whine"}));
    // 15 of 20 health are missing at 0.02 each, which lowers the tail from 0.55 to 0.25 of a half
    // turn, about 0.785.
    EXPECT_NEAR(wolf.getTailAngle(), (0.55f - 15.0f * 0.02f) * kPi, 1e-6f);

    wolf.getAttribute(SharedAttributes::health).setCurrentValue(20.0f);
    wolf.newServerAiStep();
    std::set<std::string> full;
    for (int32_t i = 0; i < 64; ++i) {
        full.insert(wolf.getAmbientSound());
    }
    EXPECT_EQ(full, (std::set<std::string>{"mob.wolf.bark", "mob.wolf.panting"}));
    EXPECT_NEAR(wolf.getTailAngle(), 0.55f * kPi, 1e-6f);
}

TEST_F(WolfTest, TameWolvesOfOneOwnerBreedTamePupsUnlessThePartnerSits) {
    Wolf& mother = tamed();
    Wolf& father = tamed(20.0f, Vec3(3.5f, GoalWorld::kFeet, 2.5f));
    Wolf& wild = tame.world.add<Wolf>(Vec3(1.5f, GoalWorld::kFeet, 3.5f));
    // Love is set by hand on all three, so that a refusal below comes from taming or sitting and
    // not from a lack of it.
    for (Wolf* wolf : {&mother, &father, &wild}) {
        wolf->inLove = 300;
    }
    EXPECT_TRUE(mother.canMate(&father));
    EXPECT_FALSE(mother.canMate(&wild));
    EXPECT_FALSE(wild.canMate(&mother));
    mother.setSitting(true);
    EXPECT_TRUE(mother.canMate(&father)) << "its own sitting is not asked";
    EXPECT_FALSE(father.canMate(&mother)) << "a sitting partner";

    // Called directly, so no canMate check runs first; the mother is still sitting and it doesn't
    // matter here. The pup isn't in the world and belongs to the pointer.
    std::unique_ptr<Mob> pup = mother.getBreedOffspring(father);
    auto& young = dynamic_cast<Wolf&>(*pup);
    EXPECT_EQ(young.getOwnerId(), tame.player->uniqueId);
    EXPECT_FLOAT_EQ(young.getMaxHealth(), 20.0f);
    // The wild parent makes the pup here, and its lack of an owner is what counts, though the
    // partner is tame. The temporary pup lives until the end of the statement.
    EXPECT_FALSE(dynamic_cast<Wolf&>(*wild.getBreedOffspring(mother)).isTame());
}

TEST_F(WolfTest, SavedWolvesKeepAngerCollarAndSeatAndGetTheirStatesHealth) {
    // 7 is neither 8 nor 20, so a health of 20 after loading can't be the saved value coming back.
    Wolf& wolf = tamed(7.0f);
    wolf.setCollarColor(11);
    wolf.setSitting(true);
    CompoundTag saved;
    ASSERT_TRUE(wolf.save(saved));
    EXPECT_EQ(saved.getByte("CollarColor"), 11);
    EXPECT_EQ(saved.getByte("Angry"), 0);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&saved, *tame.world.region);
    auto* copy = dynamic_cast<Wolf*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOwnerId(), tame.player->uniqueId);
    EXPECT_EQ(copy->getCollarColor(), 11);
    EXPECT_TRUE(copy->isSitting());
    EXPECT_TRUE(copy->getSitOrder());
    EXPECT_FLOAT_EQ(copy->getHealth(), 20.0f) << "the owner is applied after the mob's keys";

    Wolf& angry = tame.world.add<Wolf>(Vec3(1.5f, GoalWorld::kFeet, 2.5f));
    angry.setAngry(true);
    angry.getAttribute(SharedAttributes::health).setCurrentValue(3.0f);
    CompoundTag wild;
    ASSERT_TRUE(angry.save(wild));
    std::unique_ptr<Entity> reloaded = EntityFactory::loadEntity(&wild, *tame.world.region);
    auto& fierce = dynamic_cast<Wolf&>(*reloaded);
    EXPECT_TRUE(fierce.isAngry());
    EXPECT_FLOAT_EQ(fierce.getHealth(), 8.0f);

    // An absent collar leaves the current one; a non-byte anger is calm.
    CompoundTag sparse;
    sparse.putInt("Angry", 1);
    Wolf plain(*tame.world.region);
    // Non-default values, so that a key that is skipped can be told from one that is read as 0.
    plain.setCollarColor(5);
    plain.setAngry(true);
    plain.readAdditionalSaveData(sparse);
    EXPECT_FALSE(plain.isAngry());
    EXPECT_EQ(plain.getCollarColor(), 5);
    sparse.putInt("CollarColor", 9);
    plain.readAdditionalSaveData(sparse);
    EXPECT_EQ(plain.getCollarColor(), 0) << "a non-byte collar counts as 0";
}

TEST_F(WolfTest, AWetWolfShakesItselfDryOnceOnTheGround) {
    Wolf& wolf = tame.world.add<Wolf>(Vec3(-8.5f, GoalWorld::kFeet, -8.5f));
    // The water fills the tile layer at the wolf's feet and is taken away again below, because the
    // wolf does not shake while it stands in it.
    tame.world.fill({-9, 64, -9}, {-8, 64, -8}, FullTile(Tile::stillWater->id, 0));
    wolf.tick();
    ASSERT_TRUE(wolf.isWet());
    EXPECT_FALSE(wolf.isShaking());
    tame.world.fill({-9, 64, -9}, {-8, 64, -8}, FullTile(0, 0));
    wolf.setPos(Vec3(-8.5f, GoalWorld::kFeet, -8.5f));
    // The tick in water may have moved the wolf or lifted it, so place, ground flag and motion are
    // put back to a wolf standing still, the state from which the next step starts the shake.
    wolf.onGround = true;
    wolf.motion = Vec3(0.0f, 0.0f, 0.0f);
    wolf.newServerAiStep();
    ASSERT_TRUE(wolf.isShaking());
    EXPECT_EQ(tame.events(wolf.uniqueId), std::vector<int32_t>{Wolf::kEventShake});

    tame.world.effects.clear();
    int32_t ticks = 0;
    float peakRoll = 0.0f;
    // The limit of 100 turns a shake that never ends into a failed range check instead of a hang.
    while (wolf.isShaking() && ticks < 100) {
        wolf.tick();
        peakRoll = std::max(peakRoll, std::fabs(wolf.getBodyRollAngle(1.0f, 0.0f)));
        ++ticks;
    }
    EXPECT_FALSE(wolf.isWet());
    EXPECT_GE(ticks, 40);
    EXPECT_LE(ticks, 42);
    int32_t shakes = 0;
    for (const auto& sound : tame.world.effects.sounds) {
        shakes += sound.name == "mob.wolf.shake" ? 1 : 0;
    }
    EXPECT_EQ(shakes, 1);
    EXPECT_GT(tame.world.effects.count(ParticleType::Splash), 0);
    EXPECT_GT(peakRoll, 0.0f);
    EXPECT_FLOAT_EQ(wolf.getBodyRollAngle(1.0f, 0.0f), 0.0f) << "still once dry";

    // A shake seen on a client starts from the event.
    Wolf copy(*tame.world.region);
    copy.handleEntityEvent(Wolf::kEventShake);
    EXPECT_TRUE(copy.isShaking());
}

TEST_F(WolfTest, TheBodyRollFollowsTheShakeThroughTheSineTable) {
    Wolf wolf(*tame.world.region);
    const SineTable& table = SineTable::instance();
    // Half a tick in, the angle uses the middle of the two stored values: 0.45 and 0.5 give 0.475
    // / 1.8, about 0.264. The cases 1.8 and 2.0 both lie past the end, so t stays at 1.
    for (const float shake : {0.0f, 0.45f, 0.9f, 1.8f, 2.0f}) {
        wolf.shakeAnimO = shake;
        wolf.shakeAnim = shake + 0.05f;
        const float t = std::min(1.0f, (shake + 0.025f) / 1.8f);
        EXPECT_FLOAT_EQ(wolf.getBodyRollAngle(0.5f, 0.0f),
                        table.sin(t * kPi) * table.sin(t * kPi * 11.0f) * 0.15f * kPi)
            << shake;
    }
    // An offset of -0.2 on a shake of 0 would put t below 0, where the swing would already have
    // begun.
    wolf.shakeAnimO = wolf.shakeAnim = 0.0f;
    EXPECT_FLOAT_EQ(wolf.getBodyRollAngle(1.0f, -0.2f), 0.0f) << "clamped at 0";
}

TEST_F(WolfTest, TheFactoryMakesWolvesBySaveId) {
    // 14 is the low byte of the wolf's type id 0x570E; getEntityTypeName below takes the whole id.
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(14, *tame.world.region, Vec3(0.5f, 64.0f, 0.5f), Vec2(0.0f, 0.0f));
    auto* wolf = dynamic_cast<Wolf*>(made.get());
    ASSERT_NE(wolf, nullptr);
    EXPECT_FLOAT_EQ(wolf->getHealth(), 8.0f) << "postInit keeps the wild health";
    EXPECT_EQ(EntityFactory::getEntityTypeName(Wolf::kType), "Wolf");
}

TEST_F(WolfTest, WolvesAndOcelotsSpawnOnGrassButNotOnDarkStoneOrInsideTiles) {
    TameWorld wide(2);
    // The fixture computes no light: stone elsewhere is dark.
    wide.world.fill({13, 63, 3}, {13, 63, 3}, FullTile(Tile::grass->id, 0));
    for (const bool wolf : {true, false}) {
        SCOPED_TRACE(wolf ? "wolf" : "ocelot");
        auto make = [&](const Vec3& at) -> std::unique_ptr<Mob> {
            std::unique_ptr<Mob> mob =
                EntityFactory::createSpawnedEntity(wolf ? Wolf::kType : 0x5716, *wide.world.region, at);
            mob->setPos(at);
            return mob;
        };
        EXPECT_TRUE(make(Vec3(13.5f, GoalWorld::kFeet, 3.5f))->checkSpawnRules()) << "on grass";
        EXPECT_FALSE(make(Vec3(9.5f, GoalWorld::kFeet, 12.5f))->checkSpawnRules()) << "on dark stone";
        // Same column as the grass that was accepted, so the height alone makes the difference.
        EXPECT_FALSE(make(Vec3(13.5f, GoalWorld::kFloor, 3.5f))->checkSpawnRules()) << "inside the floor";
    }
}

TEST_F(WolfTest, ATamedWolfSitsThroughItsGoalsUntilItsOwnerSaysStand) {
    Wolf& wolf = tame.world.add<Wolf>(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    for (int32_t i = 0; i < 3; ++i) {
        wolf.tick(); // settles onto the floor
    }
    tame.hold(TameWorld::kBone, 5);
    wolf.random.setSeed(TameWorld::seedWhoseFirstDraw(3, true));
    ASSERT_TRUE(wolf.interactWith(*tame.player));
    // The interaction sets just the order; these ticks give the sit goal time to turn it into
    // sitting.
    for (int32_t i = 0; i < 5; ++i) {
        wolf.tick();
    }
    EXPECT_TRUE(wolf.isSitting());
    EXPECT_EQ(wolf.getInteractText(*tame.player), "action.interact.stand");
    tame.emptyHand();
    wolf.interactWith(*tame.player);
    for (int32_t i = 0; i < 5; ++i) {
        wolf.tick();
    }
    EXPECT_FALSE(wolf.isSitting());
}
