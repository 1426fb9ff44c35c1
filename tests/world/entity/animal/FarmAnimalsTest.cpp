/*
 * Runs chickens, cows, mooshrooms and pigs through what sets each kind apart: food, eggs, milk,
 * stew, shearing, drops, riders and lightning; sheep join for construction and saving. FarmWorld
 * supplies the level, the player and the helpers that put an item in the hand and look up drops,
 * sounds and entities. Animals that must be found, ticked or replaced are mostly added to the
 * level, while others are built on the stack for a few direct calls. Drops and sounds collect in
 * the level, so tests that count them per case clear them before each one.
 */
#include "nbt/CompoundTag.h"
#include "support/FarmWorld.h"
#include "support/TelemetryLog.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/animal/MushroomCow.h"
#include "world/entity/animal/Pig.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/monster/PigZombie.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Item ids written out as plain numbers: an id that changes elsewhere has to be changed here as
// well.
constexpr int kSeeds = 295;
constexpr int kWheat = 296;
constexpr int kCarrot = 391;
constexpr int kPotato = 392;
constexpr int kBeetroot = 457;
constexpr int kBucket = 325;
constexpr int kBowl = 281;
constexpr int kStew = 282;
constexpr int kShears = 359;
constexpr int kEgg = 344;
constexpr int kFeather = 288;
constexpr int kChickenRaw = 365;
constexpr int kChickenCooked = 366;
constexpr int kLeather = 334;
constexpr int kBeefRaw = 363;
constexpr int kBeefCooked = 364;
constexpr int kPorkRaw = 319;
constexpr int kPorkCooked = 320;
constexpr int kRedMushroom = 40;

// "0 Float, 1 Panic, ..." in list order.
std::string goalTable(const Mob& mob) {
    // Each goal appends its own name through appendDebugInfo, so the expected strings below depend
    // on the debug text of the goals as well as on priority and order.
    std::string out;
    for (const PrioritizedGoalList::Entry& entry : mob.goalSelector->getEntries()) {
        if (!out.empty()) {
            out += ", ";
        }
        out += std::to_string(entry.priority) + " ";
        entry.goal->appendDebugInfo(out);
    }
    return out;
}

using FarmAnimalsTest = FarmWorld;

} // namespace

// One row for each kind, compared with a mob built by the factory from its type id, so the
// registration of the type is tested along with the constructor.
TEST_F(FarmAnimalsTest, EachKindIsBuiltWithItsSizeAttributesAndGoals) {
    struct Case {
        EntityType type;
        int renderer;
        const char* texture;
        float width;
        float height;
        float health;
        float speed;
        bool avoidsWater;
        float walkAnimScale;
        const char* goals;
    };
    // Shared by cow, mooshroom and pig. The chicken has MountPathing at 1, which moves the later
    // goals down by one, and the sheep has EatTile at 5, which moves the strolling and looking
    // goals.
    const char* cowGoals =
        "0 Float, 1 Panic, 2 Breed, 3 Tempt, 4 FollowParent, 5 RandomStroll, 6 LookAtPlayer, "
        "7 RandomLookAround";
    for (const Case& c : {
             Case{Chicken::kType, 5, "mob/chicken.png", 0.3f, 0.7f, 4.0f, 0.25f, false, 1.8f,
                  "0 Float, 1 MountPathing, 2 Panic, 3 Breed, 4 Tempt, 5 FollowParent, 6 RandomStroll, "
                  "7 LookAtPlayer, 8 RandomLookAround"},
             Case{Cow::kType, 6, "mob/cow.png", 0.9f, 1.3f, 10.0f, 0.2f, true, 1.8f, cowGoals},
             Case{MushroomCow::kType, 7, "mob/mooshroom.png", 0.9f, 1.3f, 10.0f, 0.2f, true, 1.8f, cowGoals},
             Case{Pig::kType, 8, "mob/pig.png", 0.9f, 0.9f, 10.0f, 0.25f, true, 1.8f, cowGoals},
             Case{Sheep::kType, 9, "mob/sheep.tga", 0.9f, 1.3f, 8.0f, 0.23f, true, 1.2f,
                  "0 Float, 1 Panic, 2 Breed, 3 Tempt, 4 FollowParent, 5 EatTile, 6 RandomStroll, "
                  "7 LookAtPlayer, 8 RandomLookAround"},
         }) {
        SCOPED_TRACE(EntityFactory::getEntityTypeName(c.type));
        std::unique_ptr<Mob> mob =
            EntityFactory::createEntity(c.type, *world.region, Vec3(4.5f, 64.0f, 4.5f), Vec2(0.0f, 0.0f));
        ASSERT_NE(mob, nullptr);
        EXPECT_EQ(mob->getEntityTypeId(), c.type);
        EXPECT_EQ(mob->rendererId, c.renderer);
        EXPECT_EQ(mob->getTexture(), c.texture);
        EXPECT_FLOAT_EQ(mob->bbWidth, c.width);
        EXPECT_FLOAT_EQ(mob->bbHeight, c.height);
        EXPECT_FLOAT_EQ(mob->getHealth(), c.health);
        EXPECT_FLOAT_EQ(mob->getMaxHealth(), c.health);
        EXPECT_FLOAT_EQ(mob->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), c.speed);
        EXPECT_EQ(mob->getNavigation().avoidWater, c.avoidsWater);
        EXPECT_FLOAT_EQ(mob->walkAnimScale, c.walkAnimScale);
        EXPECT_EQ(goalTable(*mob), c.goals);
        EXPECT_TRUE(mob->targetSelector->getEntries().empty());
        EXPECT_TRUE(mob->persistent);
        EXPECT_EQ(mob->getAmbientSoundInterval(), 240);

        auto& animal = static_cast<Animal&>(*mob);
        // Done last because it changes the mob's box: a cow 0.9 wide becomes 0.45 wide as a calf,
        // and the checks above expect the adult size.
        animal.setAge(-24000);
        EXPECT_FLOAT_EQ(mob->bbWidth, c.width * 0.5f) << "a baby is half the size";
    }
    EXPECT_EQ(Pig(*world.region).entityData.getByte(Pig::kDataPig), 0);
    EXPECT_FLOAT_EQ(Cow(*world.region).getSoundVolume(), 0.4f);
}

TEST_F(FarmAnimalsTest, EachKindBreedsOnItsOwnFoodAndMakesItsOwnKind) {
    // Case::kind below is an index into this list: 0 chicken, 1 cow, 2 mooshroom, 3 pig.
    // Reordering it changes the meaning of the cases.
    const std::function<std::unique_ptr<Animal>()> makers[] = {
        [&] { return std::make_unique<Chicken>(*world.region); },
        [&] { return std::make_unique<Cow>(*world.region); },
        [&] { return std::make_unique<MushroomCow>(*world.region); },
        [&] { return std::make_unique<Pig>(*world.region); },
    };
    struct Case {
        int kind;
        int food;
        bool fed;
    };
    // The chicken also accepts the id right after beetroot, 457 + 1 = 458, but not wheat; the pig
    // accepts three different foods.
    for (const Case& c :
         {Case{0, kSeeds, true}, Case{0, kBeetroot + 1, true}, Case{0, kWheat, false}, Case{1, kWheat, true},
          Case{1, kSeeds, false}, Case{2, kWheat, true}, Case{3, kPotato, true}, Case{3, kCarrot, true},
          Case{3, kBeetroot, true}, Case{3, kWheat, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", item " << c.food);
        // A new animal for each case, since one already fed would carry its love into the next
        // check.
        std::unique_ptr<Animal> animal = makers[c.kind]();
        animal->setPos(Vec3(4.5f, 64.0f, 4.5f));
        hold(ItemInstance(c.food, 3, 0));
        EXPECT_EQ(animal->interactWith(*player), c.fed);
        EXPECT_EQ(animal->inLove, c.fed ? Animal::kLoveTicks : 0);
        EXPECT_EQ(player->getSelectedItem()->count, c.fed ? 2 : 3);
    }
    for (const auto& make : makers) {
        std::unique_ptr<Animal> parent = make();
        std::unique_ptr<Animal> partner = make();
        // The baby comes back as an owned pointer and is not in the level yet; it only has to be
        // of the parent's kind and share its region.
        std::unique_ptr<Mob> baby = parent->getBreedOffspring(*partner);
        ASSERT_NE(baby, nullptr);
        EXPECT_EQ(baby->getEntityTypeId(), parent->getEntityTypeId());
        EXPECT_EQ(baby->region, parent->region);
    }

    // canInteractWith is narrower than interactWith. The pig eats potato and beetroot in the table
    // above, yet carrot alone makes this check true, while the text is the same for all three.
    Pig pig(*world.region);
    for (const auto& [item, offered] :
         {std::pair{kCarrot, true}, std::pair{kPotato, false}, std::pair{kBeetroot, false}}) {
        hold(ItemInstance(item, 1, 0));
        EXPECT_EQ(pig.canInteractWith(*player), offered) << item;
        EXPECT_EQ(pig.getInteractText(*player), "action.interact.feed");
    }
    // Likewise the chicken eats seeds when interactWith is called, but it neither reports the
    // interaction nor gives a text for it.
    Chicken chicken(*world.region);
    hold(ItemInstance(kSeeds, 1, 0));
    EXPECT_FALSE(chicken.canInteractWith(*player));
    EXPECT_EQ(chicken.getInteractText(*player), "");
}

TEST_F(FarmAnimalsTest, AnAdultChickenLaysAnEggEverySixToTwelveThousandTicks) {
    // With the seeding of SetUp every chicken would start from the same seed, and the fifty draws
    // would be one value repeated.
    EntityRandom::stopSeedingForTests(); // each chicken its own generator
    for (int i = 0; i < 50; ++i) {
        const int32_t first = Chicken(*world.region).eggCountdown;
        EXPECT_GE(first, 6000);
        EXPECT_LE(first, 11999);
    }
    EntityRandom::seedForTests(29);
    struct Case {
        const char* name;
        bool baby;
        bool jockey;
        int eggs;
    };
    for (const Case& c : {Case{"an adult", false, false, 1}, Case{"a chick", true, false, 0},
                          Case{"a jockey", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        // The egg of the previous case would otherwise still be counted; the sounds are cleared
        // for the same reason.
        clearDrops();
        world.effects.clear();
        Chicken& chicken = world.add<Chicken>(Vec3(4.5f, 64.0f, 4.5f));
        chicken.setAge(c.baby ? -24000 : 0);
        chicken.isChickenJockey = c.jockey;
        // Two steps before laying: the first call takes the countdown from 2 to 1, the second to
        // 0, where the egg falls.
        chicken.eggCountdown = 2;
        chicken.aiStep();
        EXPECT_EQ(dropped(kEgg), 0) << "one tick early";
        chicken.aiStep();
        EXPECT_EQ(dropped(kEgg), c.eggs);
        EXPECT_EQ(heard("mob.chicken.plop"), c.eggs);
        // After laying, the countdown is drawn anew from the full range. For the chick and the
        // jockey it may stand still or go on falling, and both pass; a new draw would fail.
        if (c.eggs > 0) {
            EXPECT_GE(chicken.eggCountdown, 6000);
            EXPECT_LE(chicken.eggCountdown, 11999);
        } else {
            EXPECT_LE(chicken.eggCountdown, 2);
        }
        chicken.remove();
    }
}

TEST_F(FarmAnimalsTest, AChickenFallsSlowlyOutsideWaterAndTakesNoFallDamage) {
    // The same step for a cow and a chicken: only the chicken keeps 60 per
    // cent of its downward speed, and in water neither does.
    for (const bool wet : {false, true}) {
        SCOPED_TRACE(wet ? "in water" : "in the air");
        if (wet) {
            // The water stays in the level, so the dry case has to run first. It reaches from y 70
            // to 75 around both animals, which are placed at y 72.
            world.fill({2, 70, 2}, {6, 75, 6}, FullTile(Tile::stillWater->id, 0));
        }
        Chicken& chicken = world.add<Chicken>(Vec3(3.5f, 72.0f, 3.5f));
        Cow& cow = world.add<Cow>(Vec3(5.5f, 72.0f, 5.5f));
        for (Mob* mob : {static_cast<Mob*>(&chicken), static_cast<Mob*>(&cow)}) {
            mob->onGround = false;
            mob->motion = Vec3(0.0f, -0.5f, 0.0f);
            mob->getNavigation().stop();
            // No goals: the floating one would make each jump at its own chance.
            mob->goalSelector = std::make_unique<PrioritizedGoalList>();
        }
        chicken.aiStep();
        cow.aiStep();
        ASSERT_LT(cow.motion.y, 0.0f);
        // The cow serves as the yardstick, so gravity and drag need no numbers here. If the cow
        // ended the step at -0.5, the chicken would have to be at -0.3 in air and at -0.5 in
        // water.
        EXPECT_FLOAT_EQ(chicken.motion.y, wet ? cow.motion.y : cow.motion.y * 0.6f);
        chicken.remove();
        cow.remove();
    }

    Chicken chicken(*world.region);
    // A fall of 30 would use up its health many times over; 4 is the full health of a chicken.
    chicken.causeFallDamage(30.0f);
    EXPECT_FLOAT_EQ(chicken.getHealth(), 4.0f);
}

TEST_F(FarmAnimalsTest, AChickenDropsFeathersAndMeatCookedWhileBurning) {
    for (const bool burning : {false, true}) {
        SCOPED_TRACE(burning ? "burning" : "not burning");
        for (int i = 0; i < 30; ++i) {
            // The limits hold for one bird, so the drops of the previous one are cleared first.
            clearDrops();
            Chicken chicken(*world.region);
            chicken.random.setSeed(static_cast<uint32_t>(i + 1)); // the tests give every mob one seed
            // Loot falls where the bird is, so it is placed at a spot inside the level before
            // dying.
            chicken.setPos(Vec3(4.5f, 64.0f, 4.5f));
            chicken.fireTicks = burning ? 100 : 0;
            chicken.dropDeathLoot(0);
            EXPECT_LE(dropped(kFeather), 2);
            EXPECT_EQ(dropped(burning ? kChickenCooked : kChickenRaw), 1);
            EXPECT_EQ(dropped(burning ? kChickenRaw : kChickenCooked), 0);
        }
    }
    clearDrops();
    Chicken chicken(*world.region);
    chicken.setPos(Vec3(4.5f, 64.0f, 4.5f));
    chicken.dropDeathLoot(-1);
    EXPECT_EQ(dropped(kChickenRaw), 1) << "no looting draw for -1";

    struct Case {
        bool baby;
        bool jockey;
        int32_t playerHit;
        int least;
        int most;
    };
    // A chick normally gives nothing, but one that is a jockey gives a fixed 10. Without a recent
    // hit by a player even the jockey gives 0. Where least and most are equal, the reward is not
    // random.
    for (const Case& c :
         {Case{false, false, 100, 1, 2}, Case{false, false, 0, 0, 0}, Case{true, true, 100, 10, 10},
          Case{true, false, 100, 0, 0}, Case{true, true, 0, 0, 0}}) {
        Chicken bird(*world.region);
        bird.setAge(c.baby ? -24000 : 0);
        bird.isChickenJockey = c.jockey;
        bird.lastHurtByPlayerTime = c.playerHit;
        const int32_t reward = bird.getExperienceReward();
        EXPECT_GE(reward, c.least);
        EXPECT_LE(reward, c.most);
    }
}

TEST_F(FarmAnimalsTest, AChickenCarriesItsRiderJustAheadAndTurnsIt) {
    Chicken& chicken = world.add<Chicken>(Vec3(4.5f, 64.0f, 4.5f));
    GoalMob& rider = world.add(Vec3(4.5f, 64.0f, 4.5f));
    chicken.yBodyRot = 90.0f;
    ASSERT_TRUE(rider.startRiding(chicken));
    // Called directly, so the position is checked without any movement by a tick.
    chicken.positionRider(rider);
    // At a body rotation of 90 the offset of 0.1 falls wholly on x, and z stays as it was.
    EXPECT_NEAR(rider.pos.x, 4.5f + 0.1f, 1e-4f);
    EXPECT_NEAR(rider.pos.z, 4.5f, 1e-4f);
    // The seat is at half the chicken's height, 0.7 / 2 = 0.35, and the rider adds its own riding
    // height to that.
    EXPECT_NEAR(rider.pos.y, 64.0f + 0.35f + rider.getRidingHeight(), 1e-4f);
    EXPECT_FLOAT_EQ(rider.yBodyRot, 90.0f);
    rider.stopRiding(false);
}

TEST_F(FarmAnimalsTest, TheJockeyFlagIsSavedAsAByte) {
    Chicken chicken(*world.region);
    chicken.isChickenJockey = true;
    // Saved along with the flag to show that the chicken's own save still includes what Animal
    // writes.
    chicken.inLove = 7;
    CompoundTag tag;
    chicken.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getByte("IsChickenJockey"), 1);
    Chicken loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_TRUE(loaded.isChickenJockey);
    EXPECT_EQ(loaded.inLove, 7);
    // The int replaces the byte under the same name. `loaded` has the flag set from the first
    // read, so the read has to reset it.
    tag.putInt("IsChickenJockey", 1);
    loaded.readAdditionalSaveData(tag);
    EXPECT_FALSE(loaded.isChickenJockey) << "another tag type reads as false";
}

TEST_F(FarmAnimalsTest, ACowIsMilkedWithAnEmptyBucketOnceTwentyTicksHavePassed) {
    Cow cow(*world.region);
    cow.setPos(Vec3(4.5f, 64.0f, 4.5f));
    hold(ItemInstance(kBucket, 1, 0));
    EXPECT_FALSE(cow.canInteractWith(*player)) << "a new cow counts from 0";
    EXPECT_FALSE(cow.interactWith(*player));
    // Just over the twenty ticks. A new cow starts at 0, which is why both calls above are refused
    // although the bucket is right.
    cow.ticksSinceMilked = 21;
    EXPECT_EQ(cow.getInteractText(*player), "action.interact.milk");
    player->local = true; // the local player's interactions are recorded
    TelemetryEvents::localLog().clear();
    ASSERT_TRUE(cow.canInteractWith(*player));
    EXPECT_TRUE(cow.interactWith(*player));
    // Milking restarts the wait, so tests below that need a cow ready for milking set the counter
    // again.
    EXPECT_EQ(cow.ticksSinceMilked, 0);
    // Milk keeps the id of the empty bucket; the aux value tells them apart, 0 for empty and 1 for
    // milk.
    EXPECT_EQ(player->getSelectedItem()->getId(), kBucket);
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 1) << "the emptied stack became the milk";
    EXPECT_EQ(player->getSelectedItem()->count, 1);
    TelemetryLog::flush(*player);
    EXPECT_EQ(TelemetryEvents::localLog().size(), 1u);

    // The milk bucket shows the text but is no empty bucket.
    EXPECT_EQ(cow.getInteractText(*player), "action.interact.milk");
    // The wait is over again, so the refusals that follow come from the bucket being full and not
    // from the counter.
    cow.ticksSinceMilked = 21;
    EXPECT_FALSE(cow.canInteractWith(*player));
    EXPECT_FALSE(cow.interactWith(*player));

    // Of a stack of three, one bucket goes and the milk joins the inventory.
    hold(ItemInstance(kBucket, 3, 0));
    // The counter is still 21 here, because the refused call before it did not reset it.
    EXPECT_TRUE(cow.interactWith(*player));
    EXPECT_EQ(player->getSelectedItem()->count, 2);
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 0);
    int milk = 0;
    // The milk may land in whichever slot is free, so the whole container is searched.
    for (int slot = 0; slot < player->inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        if (stack != nullptr && stack->getId() == kBucket && stack->getAuxValue() == 1) {
            milk += stack->count;
        }
    }
    EXPECT_GE(milk, 1);

    // Creative players and babies get no milk; wheat is offered as food.
    cow.ticksSinceMilked = 21;
    // The counter is ready and the bucket empty, so creative mode is what refuses the milk. It is
    // switched off again so that the calf is refused for its age alone.
    player->abilities.instabuild = true;
    hold(ItemInstance(kBucket, 1, 0));
    EXPECT_FALSE(cow.canInteractWith(*player));
    EXPECT_FALSE(cow.interactWith(*player));
    player->abilities.instabuild = false;
    Cow calf(*world.region);
    calf.setAge(-24000);
    calf.ticksSinceMilked = 21;
    EXPECT_FALSE(calf.interactWith(*player));
    hold(ItemInstance(kWheat, 1, 0));
    EXPECT_TRUE(cow.canInteractWith(*player));
    EXPECT_EQ(cow.getInteractText(*player), "action.interact.feed");
    hold(ItemInstance(kSeeds, 1, 0));
    EXPECT_EQ(cow.getInteractText(*player), "");

    Cow& ticking = world.add<Cow>(Vec3(6.5f, 64.0f, 6.5f));
    for (int i = 0; i < 5; ++i) {
        ticking.tick();
    }
    // One is added for each tick(), starting from 0.
    EXPECT_EQ(ticking.ticksSinceMilked, 5);
}

TEST_F(FarmAnimalsTest, ACowDropsLeatherAndBeefCookedWhileBurning) {
    for (const bool burning : {false, true}) {
        SCOPED_TRACE(burning ? "burning" : "not burning");
        // Both start values lie outside or at the far end of the expected range, so the first cow
        // already replaces them. Over the forty seeds the beef has to reach both ends, 1 and 3.
        int leastBeef = 9;
        int mostBeef = 0;
        for (int i = 0; i < 40; ++i) {
            clearDrops();
            Cow cow(*world.region);
            cow.random.setSeed(static_cast<uint32_t>(i + 1)); // the tests give every mob one seed
            cow.setPos(Vec3(4.5f, 64.0f, 4.5f));
            cow.fireTicks = burning ? 100 : 0;
            cow.dropDeathLoot(0);
            EXPECT_LE(dropped(kLeather), 2);
            const int beef = dropped(burning ? kBeefCooked : kBeefRaw);
            EXPECT_EQ(dropped(burning ? kBeefRaw : kBeefCooked), 0);
            leastBeef = std::min(leastBeef, beef);
            mostBeef = std::max(mostBeef, beef);
        }
        EXPECT_EQ(leastBeef, 1);
        EXPECT_EQ(mostBeef, 3);
    }
    // getDeathLoot() names leather alone; the beef is added by dropDeathLoot().
    EXPECT_EQ(Cow(*world.region).getDeathLoot(), kLeather);
}

TEST_F(FarmAnimalsTest, AMooshroomFillsBowlsAndIsShearedIntoACow) {
    MushroomCow& mooshroom = world.add<MushroomCow>(Vec3(4.5f, 64.0f, 4.5f));
    mooshroom.yRot = 30.0f;
    mooshroom.yBodyRot = 40.0f;
    // Far past the waiting time of a cow, so the bucket is refused because of the kind and not the
    // counter.
    mooshroom.ticksSinceMilked = 100;
    hold(ItemInstance(kBucket, 1, 0));
    EXPECT_FALSE(mooshroom.canInteractWith(*player));
    EXPECT_FALSE(mooshroom.interactWith(*player)) << "no milk from a mooshroom";
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 0);
    hold(ItemInstance(kWheat, 2, 0));
    EXPECT_TRUE(mooshroom.interactWith(*player)) << "but it eats wheat";
    mooshroom.inLove = 0;

    // A single bowl is used up, so the stew takes its place in the hand.
    hold(ItemInstance(kBowl, 1, 0));
    EXPECT_EQ(mooshroom.getInteractText(*player), "action.interact.moostew");
    EXPECT_TRUE(mooshroom.interactWith(*player));
    EXPECT_EQ(player->getSelectedItem()->getId(), kStew);

    MushroomCow calf(*world.region);
    calf.setAge(-24000);
    hold(ItemInstance(kShears, 1, 0));
    // Adults alone can be sheared: a calf offers neither the interaction nor a text.
    EXPECT_FALSE(calf.canInteractWith(*player));
    EXPECT_EQ(calf.getInteractText(*player), "");

    EXPECT_EQ(mooshroom.getInteractText(*player), "action.interact.mooshear");
    // Lowered so that the 10 checked below can only be the new cow's own full health, not health
    // copied from the mooshroom.
    mooshroom.getAttribute(SharedAttributes::health).setCurrentValue(3.0f);
    EXPECT_TRUE(mooshroom.interactWith(*player));
    // The mooshroom is still read below for its position, which relies on removal marking the
    // entity and not deleting it at once.
    EXPECT_TRUE(mooshroom.removed);
    const std::vector<Entity*> cows = found(Cow::kType);
    ASSERT_EQ(cows.size(), 1u);
    const auto& cow = static_cast<const Cow&>(*cows[0]);
    EXPECT_EQ(cow.pos, mooshroom.pos);
    EXPECT_FLOAT_EQ(cow.yRot, 30.0f);
    EXPECT_FLOAT_EQ(cow.yBodyRot, 40.0f);
    EXPECT_FLOAT_EQ(cow.getHealth(), 10.0f);
    EXPECT_EQ(dropped(kRedMushroom), 5);
    // The total equals the mushroom count, so shearing drops nothing else, and no death loot
    // either.
    EXPECT_EQ(drops().size(), 5u);
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 1) << "one point of wear";
    EXPECT_EQ(heard("mob.sheep.shear"), 1);
}

TEST_F(FarmAnimalsTest, APigRiddenByAPlayerWithAnItemIsSteeredByIt) {
    Pig& pig = world.add<Pig>(Vec3(4.5f, 64.0f, 4.5f));
    EXPECT_FALSE(pig.canBeControlledByRider());
    ASSERT_TRUE(player->startRiding(pig));
    // The player is already riding, so the empty hand is all that keeps it from steering.
    player->inventory.clearSlot(Inventory::kLinkCount + 3);
    EXPECT_FALSE(pig.canBeControlledByRider()) << "empty hands";
    hold(ItemInstance(Tile::dirt->id, 1, 0));
    EXPECT_TRUE(pig.canBeControlledByRider()) << "any item";
    // The player gets off first, so that the mob is the rider being judged in the last check.
    player->stopRiding(false);

    GoalMob& mob = world.add(Vec3(4.5f, 64.0f, 4.5f));
    ASSERT_TRUE(mob.startRiding(pig));
    EXPECT_FALSE(pig.canBeControlledByRider()) << "only a player";
    mob.stopRiding(false);
}

TEST_F(FarmAnimalsTest, LightningTurnsAPigIntoAPigZombieOfItsAge) {
    for (const bool baby : {false, true}) {
        SCOPED_TRACE(baby ? "a piglet" : "a pig");
        Pig& pig = world.add<Pig>(Vec3(4.5f, 64.0f, 4.5f));
        pig.setAge(baby ? -24000 : 0);
        pig.yRot = 50.0f;
        // Cleared in each pass, because exactly one death sound is expected for each pig.
        world.effects.clear();
        LightningBolt bolt(*world.region);
        pig.thunderHit(bolt);
        EXPECT_TRUE(pig.removed);
        // Full health and no fire: the strike swaps the pig for a pig zombie in place of hurting
        // or burning it.
        EXPECT_FLOAT_EQ(pig.getHealth(), 10.0f);
        EXPECT_FALSE(pig.isOnFire());
        EXPECT_EQ(heard("mob.pigdeath"), 1);
        const std::vector<Entity*> zombies = found(PigZombie::kType);
        ASSERT_EQ(zombies.size(), 1u);
        auto& zombie = static_cast<PigZombie&>(*zombies[0]);
        // Moved to the pig, then made a baby: the smaller box re-centres it.
        EXPECT_FLOAT_EQ(zombie.pos.y, pig.pos.y);
        // The adult has to match exactly. The baby gets a tolerance of 0.31 on x and z because its
        // box shrinks after it was moved.
        EXPECT_NEAR(zombie.pos.x, pig.pos.x, baby ? 0.31f : 0.0f);
        EXPECT_NEAR(zombie.pos.z, pig.pos.z, baby ? 0.31f : 0.0f);
        EXPECT_FLOAT_EQ(zombie.yRot, 50.0f);
        EXPECT_EQ(zombie.isBaby(), baby);
        // Removed so that the second pass again finds exactly one pig zombie.
        zombie.remove();
    }
}

TEST_F(FarmAnimalsTest, APigStruckWhereTheLevelRefusesThePigZombieStillGoes) {
    // Beyond the loaded chunks: the level refuses the pig zombie, which is
    // not touched after it was offered.
    Pig pig(*world.region);
    pig.setPos(Vec3(100.5f, 64.0f, 100.5f));
    LightningBolt bolt(*world.region);
    pig.thunderHit(bolt);
    // The pig goes whether or not its replacement was accepted. It lives on the stack, so removal
    // merely marks it and the flag can still be read.
    EXPECT_TRUE(pig.removed);
    EXPECT_TRUE(found(PigZombie::kType).empty());
}

TEST_F(FarmAnimalsTest, APigDropsPorkchopsCookedWhileBurning) {
    for (const bool burning : {false, true}) {
        Pig pig(*world.region);
        pig.fireTicks = burning ? 100 : 0;
        // The loot id is chosen at the moment of asking, from whether the pig burns, so no drop is
        // needed to test it.
        EXPECT_EQ(pig.getDeathLoot(), burning ? kPorkCooked : kPorkRaw);
    }
}

TEST_F(FarmAnimalsTest, EachKindComesBackFromItsSaveThroughTheFactory) {
    for (const EntityType type :
         {Chicken::kType, Cow::kType, MushroomCow::kType, Pig::kType, Sheep::kType, EntityType{0x2711}}) {
        SCOPED_TRACE(EntityFactory::getEntityTypeName(type));
        std::unique_ptr<Mob> mob =
            EntityFactory::createEntity(type, *world.region, Vec3(4.5f, 64.0f, 4.5f), Vec2(0.0f, 0.0f));
        ASSERT_NE(mob, nullptr);
        auto& agable = static_cast<AgableMob&>(*mob);
        // An arbitrary age that no new animal starts with, so finding it again proves that it came
        // from the tag.
        agable.setAge(-1234);
        // Not every type in the list is assumed to be an Animal, so love is cleared through a
        // checked cast; AgableMob is the base that the test relies on for all of them.
        if (auto* animal = dynamic_cast<Animal*>(mob.get())) {
            animal->inLove = 0;
        }
        // State that belongs to one kind is set to something other than its usual value before
        // saving, so that a field left out of the tag shows up after loading.
        if (type == Chicken::kType) {
            static_cast<Chicken&>(*mob).isChickenJockey = true;
        }
        if (type == Sheep::kType) {
            static_cast<Sheep&>(*mob).setColor(14);
            static_cast<Sheep&>(*mob).setSheared(true);
        }
        CompoundTag tag;
        ASSERT_TRUE(mob->save(tag));
        // No type is passed in: the factory has to read it from the tag that save() wrote, and the
        // check below compares it with the original.
        std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getEntityTypeId(), type);
        EXPECT_EQ(static_cast<AgableMob&>(*loaded).getAge(), -1234);
        if (type == Chicken::kType) {
            EXPECT_TRUE(static_cast<Chicken&>(*loaded).isChickenJockey);
        }
        if (type == Sheep::kType) {
            EXPECT_EQ(static_cast<Sheep&>(*loaded).getColor(), 14);
            EXPECT_TRUE(static_cast<Sheep&>(*loaded).isSheared());
        }
    }
}
