/*
 * Drives a villager through a small test world and checks its own state, its effect on a village
 * and the packets it sends. The fixture holds the world, the villages and a recording packet
 * sender; its helpers put entities into that world and read goals, zombies and events back out.
 * Tests set fields such as timers, ages and random seeds by hand and then run one step or
 * callback, so that a result can be traced to a single call. Tests about standing and breeding
 * first let the villager find its village through newServerAiStep, and only then hurt or kill it.
 */
#include "world/entity/npc/Villager.h"
#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedVillages.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/village/Village.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/monster/ZombieVillager.h"
#include "world/item/trading/MerchantRecipeList.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Killer types for the conversion test. kZombie has the bits 0x30000 set on top of its low part,
// while kMonster has nothing above 0xFFF, so the two differ in exactly the high bits that mark a
// zombie kind.
constexpr EntityType kZombie = 0x30B20;
constexpr EntityType kMonster = 0xB70;

class VillagerTest : public testing::Test {
protected:
    // The body runs after all members are built, so the sender already exists when its address is
    // handed to the level. Items are registered here because the tests build ItemInstance objects
    // from plain ids.
    VillagerTest() {
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
    }

    // Puts a villager into the world and runs postInit on it before the test sees it. The returned
    // reference does not own the villager. With the defaults, several villagers may stand on the
    // same spot, which is why loops that create many of them remove or kill each one.
    Villager& villager(const Vec3& at = Vec3(0.5f, GoalWorld::kFeet, 0.5f), int profession = 0) {
        Villager& made = world.add<Villager>(at, profession);
        made.postInit();
        return made;
    }
    // One village centred on (8, 64, 8) of radius 32 with one door.
    Village& village() { return villages.one(TilePos(8, 64, 8), 32, 500); }
    // The pickup delay is zeroed so that a villager can take the item in its very first step
    // instead of waiting for it to run down.
    ItemEntity& itemEntity(const ItemInstance& stack, const Vec3& at) {
        auto made = std::make_unique<ItemEntity>(*world.region, at.x, at.y, at.z, stack);
        made->pickupDelay = 0;
        // The reference has to be taken before the move, since the unique_ptr is null once
        // addEntity has been given its content.
        ItemEntity& entity = *made;
        EXPECT_TRUE(world.level.addEntity(std::move(made)));
        return entity;
    }
    // Turns the goal list into words of the form "6 MakeLove": the priority, a space, then
    // whatever the goal appends about itself. The words keep the list's own order, which is the
    // order of adding and not of priority, so back() shows the goal added last.
    std::vector<std::string> goalWords(const Villager& v) {
        std::vector<std::string> words;
        for (const PrioritizedGoalList::Entry& entry : v.goalSelector->getEntries()) {
            std::string word = std::to_string(entry.priority) + " ";
            entry.goal->appendDebugInfo(word);
            words.push_back(word);
        }
        return words;
    }
    // Walks the entities of every chunk and skips those marked removed, which may still sit in a
    // chunk's list. The type id is compared first, and that check is what makes the static_cast
    // valid.
    std::vector<ZombieVillager*> zombies() {
        std::vector<ZombieVillager*> found;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == ZombieVillager::kType && !entity->removed) {
                    found.push_back(static_cast<ZombieVillager*>(entity.get()));
                }
            }
        }
        return found;
    }
    // Counts over everything sent since the fixture was built, because nothing here clears the
    // sender. A test that wants the events of one step must compare with an earlier count.
    int levelEvents(int id) {
        int n = 0;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            n += sent->as<LevelEventPacket>()->eventId == id ? 1 : 0;
        }
        return n;
    }
    // Gives the event numbers in the order of sending, again from the start of the test.
    std::vector<int> entityEvents() {
        std::vector<int> events;
        for (const RecordingPacketSender::Sent* sent : sender.of<EntityEventPacket>()) {
            events.push_back(sent->as<EntityEventPacket>()->event);
        }
        return events;
    }

    // The order of these members matters: villages is initialised from world.level, so world must
    // be declared before it.
    GoalWorld world;
    ScopedVillages villages{world.level};
    RecordingPacketSender sender;
};

} // namespace

TEST_F(VillagerTest, TheFactoryMakesAFarmerOfTwentyHealthWithItsGoalsInOrder) {
    // This villager belongs to the local unique_ptr and is not added to the level; the test looks
    // at what the factory alone sets up.
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(Villager::kType, *world.region, Vec3(0.5f, 64.0f, 0.5f), Vec2());
    ASSERT_NE(dynamic_cast<Villager*>(made.get()), nullptr);
    auto& v = static_cast<Villager&>(*made);
    EXPECT_EQ(v.getProfession(), 0);
    EXPECT_EQ(v.getHealth(), 20.0f);
    EXPECT_EQ(v.getMaxHealth(), 20.0f);
    EXPECT_EQ(v.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.5f);
    EXPECT_EQ(v.rendererId, 12);
    EXPECT_FLOAT_EQ(v.bbWidth, 0.6f);
    EXPECT_FLOAT_EQ(v.bbHeight, 1.8f);
    EXPECT_FLOAT_EQ(v.walkAnimScale, 1.8f);
    EXPECT_TRUE(v.canPickUpLoot);
    EXPECT_TRUE(v.willing);
    EXPECT_FALSE(v.removeWhenFarAway());
    // No offers list exists yet, so callers of getOffers must expect null on a new villager.
    EXPECT_EQ(v.getOffers(), nullptr);
    EXPECT_TRUE(v.targetSelector->getEntries().empty());
    EXPECT_STREQ(v.getAmbientSound(), "mob.villager.idle");
    EXPECT_STREQ(v.getHurtSound(), "mob.villager.hit");
    EXPECT_STREQ(v.getDeathSound(), "mob.villager.death");
    // Compares order as well as content. Three goals share priority 9, and their sequence in this
    // list is part of what is checked.
    EXPECT_EQ(goalWords(v),
              (std::vector<std::string>{"0 Float", "1 AvoidMobType", "2 MoveIndoors", "3 RestrictOpenDoor",
                                        "4 OpenDoor", "5 MoveTowardsRestriction", "6 MakeLove",
                                        "7 TakeFlower", "8 Play", "9 Interact[ Player ]",
                                        "9 Interact[ Villager ]", "9 RandomStroll", "10 LookAtPlayer"}));
}

TEST_F(VillagerTest, EachProfessionWearsItsSkinAndOthersTheFarmers) {
    struct Case {
        int profession;
        const char* texture;
    };
    // The professions 5 and -3 have no skin of their own. The number is kept as given and only the
    // texture falls back to the farmer's, so getProfession may return a value outside 0 to 4.
    const Case cases[] = {{0, "mob/villager/farmer.png"},  {1, "mob/villager/librarian.png"},
                          {2, "mob/villager/priest.png"},  {3, "mob/villager/smith.png"},
                          {4, "mob/villager/butcher.png"}, {5, "mob/villager/farmer.png"},
                          {-3, "mob/villager/farmer.png"}};
    for (const Case& c : cases) {
        Villager& v = villager(Vec3(0.5f, GoalWorld::kFeet, 0.5f), c.profession);
        EXPECT_EQ(v.getProfession(), c.profession);
        EXPECT_EQ(v.getTexture(), c.texture) << c.profession;
        v.remove();
    }
    // A client copy follows the synchronised byte.
    Villager& copy = villager();
    copy.entityData.set<int8_t>(Villager::kDataProfession, 3);
    // The test calls the update callback itself, because it writes the synchronised value directly
    // and no packet arrives to trigger it.
    copy.onSynchedDataUpdate(Villager::kDataProfession);
    EXPECT_EQ(copy.getTexture(), "mob/villager/smith.png");
}

TEST_F(VillagerTest, SpawningDrawsAProfessionAndAddsTheAgeGoalsOnce) {
    Villager& adult = villager();
    adult.random.setSeed(5);
    // The generator is copied after seeding and before the spawn, so its next draw is the one
    // finalizeSpawn will see. The check therefore also fixes that the profession comes from the
    // villager's first draw, taken modulo 5 as an unsigned number, which gives 0 to 4.
    Random copy = adult.random;
    adult.finalizeSpawn();
    EXPECT_EQ(adult.getProfession(), static_cast<int>(copy._genRandInt32() % 5u));

    Villager& farmer = villager();
    // The size before the call is kept so that the checks count added goals and do not depend on
    // how many a villager starts with.
    const size_t base = farmer.goalSelector->getEntries().size();
    farmer._addAgeGoals();
    ASSERT_EQ(farmer.goalSelector->getEntries().size(), base + 1);
    // The new goal has priority 6 but stands last, behind "10 LookAtPlayer", because the list is
    // not sorted.
    EXPECT_EQ(goalWords(farmer).back(), "6 HarvestFarmBlock");
    farmer._addAgeGoals();
    EXPECT_EQ(farmer.goalSelector->getEntries().size(), base + 1) << "once";

    // Profession 3 gets no extra goal as an adult, so the size stays at the base count.
    Villager& smith = villager(Vec3(0.5f, GoalWorld::kFeet, 0.5f), 3);
    smith._addAgeGoals();
    EXPECT_EQ(smith.goalSelector->getEntries().size(), base);

    // A baby plays; a baby farmer that grows up harvests at 8.
    Villager& baby = villager();
    // At age -2 a single aiStep brings the age to 0, so growing up and the goal that comes with it
    // happen in the one step below. The harvest goal then gets priority 8, not the 6 of a farmer
    // that was an adult from the start.
    baby.setAge(-2);
    baby._addAgeGoals();
    EXPECT_EQ(goalWords(baby).back(), "8 Play");
    baby.aiStep();
    EXPECT_EQ(baby.getAge(), 0);
    EXPECT_EQ(goalWords(baby).back(), "8 HarvestFarmBlock");

    // A bred child is a farmer of the partner's source that gets its play.
    std::unique_ptr<AgableMob> child = adult.getBreedOffspring(farmer);
    auto* bred = dynamic_cast<Villager*>(child.get());
    ASSERT_NE(bred, nullptr);
    EXPECT_EQ(bred->getProfession(), 0);
    EXPECT_EQ(bred->region, farmer.region);
    // The age must be set before finalizeSpawn, which picks the age goals. With a baby's age the
    // last goal is play, whatever profession the spawn draws.
    bred->setAge(AgableMob::kBabyAge);
    bred->finalizeSpawn();
    EXPECT_EQ(goalWords(*bred).back(), "8 Play");
}

TEST_F(VillagerTest, ItPicksUpFoodAndSeedsOnlyAndLeavesWhatDoesNotFit) {
    Villager& v = villager();
    // Bread and stone both lie half a block from the villager, so distance cannot explain why one
    // is taken and the other is left.
    ItemEntity& bread = itemEntity(ItemInstance(Villager::kBread, 5, 0), Vec3(0.5f, GoalWorld::kFeet, 1.0f));
    ItemEntity& stone = itemEntity(ItemInstance(1, 5, 0), Vec3(1.0f, GoalWorld::kFeet, 0.5f));
    v.aiStep();
    EXPECT_TRUE(bread.removed);
    EXPECT_FALSE(stone.removed);
    ASSERT_NE(v.inventory.getItem(0), nullptr);
    EXPECT_EQ(v.inventory.getItem(0)->getId(), Villager::kBread);
    EXPECT_EQ(v.inventory.getItem(0)->count, 5);
    EXPECT_EQ(v.inventory.getItem(1), nullptr);

    // Fills slots 1 to 7 with full stacks of seeds, so that bread can go nowhere but slot 0.
    for (int slot = 1; slot < 8; ++slot) {
        ItemInstance full(Villager::kWheatSeeds, 64, 0);
        v.inventory.setItem(slot, &full);
    }
    // With 62 in the slot there is room for 2 of the 5 loaves: the slot ends at 64, and the item
    // entity stays in the world with 3.
    ItemInstance nearlyFull(Villager::kBread, 62, 0);
    v.inventory.setItem(0, &nearlyFull);
    // This item is never added to the level. It is passed straight to pickUpItem, so the search
    // for nearby items plays no part.
    ItemEntity more(*world.region, 0.5f, GoalWorld::kFeet, 0.5f, ItemInstance(Villager::kBread, 5, 0));
    v.pickUpItem(more);
    EXPECT_FALSE(more.removed);
    EXPECT_EQ(more.item.count, 3);
    EXPECT_EQ(v.inventory.getItem(0)->count, 64);
}

// A villager has enough food when one slot alone reaches the amount; slots are not added up. At
// multiplier 1, 3 bread or 12 potatoes in a slot are enough, but two slots of 2 bread are not,
// although they hold 4 together.
TEST_F(VillagerTest, EnoughFoodLooksAtSingleSlots) {
    struct Stack {
        int id;
        int count;
    };
    struct Case {
        const char* name;
        int profession;
        std::vector<Stack> stacks;
        int multiplier;
        bool enough;
        bool seeds;
    };
    // The last two columns are independent. Carrots, potatoes and wheat seeds count as something
    // to plant, bread and wheat do not. Wheat counts as food for profession 0 only: 9 wheat are
    // enough for the farmer and not for the librarian.
    const Case cases[] = {
        {"2 bread and 11 carrots", 0, {{Villager::kBread, 2}, {Villager::kCarrot, 11}}, 1, false, true},
        {"3 bread", 0, {{Villager::kBread, 3}}, 1, true, false},
        {"3 bread for a farmer's multiplier", 0, {{Villager::kBread, 3}}, 5, false, false},
        {"two slots of 2 bread", 0, {{Villager::kBread, 2}, {Villager::kBread, 2}}, 1, false, false},
        {"12 potatoes", 1, {{Villager::kPotato, 12}}, 1, true, true},
        {"9 wheat, farmer", 0, {{Villager::kWheat, 9}}, 1, true, false},
        {"9 wheat, librarian", 1, {{Villager::kWheat, 9}}, 1, false, false},
        {"seeds", 2, {{Villager::kWheatSeeds, 1}}, 1, false, true},
    };
    for (const Case& c : cases) {
        Villager& v = villager(Vec3(0.5f, GoalWorld::kFeet, 0.5f), c.profession);
        for (size_t i = 0; i < c.stacks.size(); ++i) {
            ItemInstance stack(c.stacks[i].id, c.stacks[i].count, 0);
            v.inventory.setItem(static_cast<int32_t>(i), &stack);
        }
        EXPECT_EQ(v.hasEnoughFood(c.multiplier), c.enough) << c.name;
        EXPECT_EQ(v.hasFarmSeeds(), c.seeds) << c.name;
        v.remove();
    }
}

TEST_F(VillagerTest, ItReportsToTheVillagesAndKeepsNearItsVillage) {
    // The z of -2.5 is chosen to show that positions are rounded down and not towards zero: the
    // scan request below must name tile -3.
    Villager& v = villager(Vec3(3.5f, GoalWorld::kFeet, -2.5f));
    v.newServerAiStep();
    EXPECT_FALSE(v.hasRestriction()) << "no villages";

    village();
    // With 1 left, the timer runs out in the next step, and that is when the villager reports its
    // position and looks for its village.
    v.villageCheckTimer = 1;
    v.newServerAiStep();
    EXPECT_EQ(world.level.villages->getScanRequests(), std::vector<TilePos>{TilePos(3, 64, -3)});
    // The restriction is centred on the village, but its radius of 19 is smaller than the
    // village's 32, so the villager is kept well inside the edge.
    EXPECT_EQ(v.restrictCenter, TilePos(8, 64, 8));
    EXPECT_EQ(v.restrictRadius, 19.0f);
    // The timer is drawn again from 70 to 119, so the step that follows cannot make it run out and
    // no second request appears.
    EXPECT_GE(v.villageCheckTimer, 70);
    EXPECT_LE(v.villageCheckTimer, 119);
    v.newServerAiStep();
    EXPECT_EQ(world.level.villages->getScanRequests().size(), 1u) << "only when the timer runs out";
}

TEST_F(VillagerTest, HitsAndKillsLowerThePlayersStandingAndDeathsStopBreeding) {
    TestPlayer& player = world.addPlayer(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    Village& home = village();
    Villager& adult = villager();
    Villager& baby = villager(Vec3(1.5f, GoalWorld::kFeet, 1.5f));
    baby.setAge(AgableMob::kBabyAge);
    // An expired timer makes the next step look up the village. Without that step a hit would find
    // no village whose standing it could lower.
    adult.villageCheckTimer = baby.villageCheckTimer = 0;
    adult.newServerAiStep();
    baby.newServerAiStep();

    // Hitting an adult costs the player 1 point and sends event 22, and the village remembers the
    // attacker. Hitting a baby costs 3, which takes the standing from -1 to -4. Standings are kept
    // by player name, aggressors by unique id.
    adult.setLastHurtByMob(&player);
    EXPECT_EQ(home.getStanding(player.name), -1);
    EXPECT_EQ(entityEvents(), std::vector<int>{22});
    EXPECT_EQ(home.aggressors.count(player.getOrCreateUniqueID()), 1u);
    baby.setLastHurtByMob(&player);
    EXPECT_EQ(home.getStanding(player.name), -4);
    // Null clears the attacker, stored as -1, and must leave the standing alone.
    adult.setLastHurtByMob(nullptr);
    EXPECT_EQ(adult.lastHurtByMob, -1);
    EXPECT_EQ(home.getStanding(player.name), -4);

    // Twelve more hits at 3 points would lead from -4 to -40, so the result shows the lower limit
    // of -30.
    for (int i = 0; i < 12; ++i) {
        baby.setLastHurtByMob(&player);
    }
    EXPECT_EQ(home.getStanding(player.name), -30) << "clamped";

    // Starting from an empty table, the -2 below is the cost of the kill alone. A kill by a player
    // does not stop breeding, so noBreedTick stays 0.
    home.standings.clear();
    adult.die(EntityDamageByEntitySource(2, player));
    EXPECT_EQ(home.getStanding(player.name), -2);
    EXPECT_EQ(home.noBreedTick, 0);

    // Killed by nothing with a player near, or by a monster.
    home.currentTick = 700;
    Villager& other = villager();
    other.villageCheckTimer = 0;
    other.newServerAiStep();
    other.die(EntityDamageSource(12));
    EXPECT_EQ(home.noBreedTick, 700);
    home.currentTick = 900;
    GoalMob& monster = world.add(Vec3(-3.5f, GoalWorld::kFeet, 0.5f), kMonster);
    Villager& third = villager();
    third.villageCheckTimer = 0;
    third.newServerAiStep();
    third.die(EntityDamageByEntitySource(2, monster));
    EXPECT_EQ(home.noBreedTick, 900);
}

TEST_F(VillagerTest, AZombiesKillConvertsAboutHalfOnNormalOrHardAndNeverOnEasy) {
    world.addPlayer(Vec3(-10.5f, GoalWorld::kFeet, 0.5f));
    GoalMob& zombie = world.add(Vec3(-3.5f, GoalWorld::kFeet, 0.5f), kZombie);
    GoalMob& monster = world.add(Vec3(-5.5f, GoalWorld::kFeet, 0.5f), kMonster);
    // Difficulty 1 rules conversion out, so twenty different seeds must all leave the world
    // without a zombie villager.
    world.level.difficulty = 1;
    for (int i = 0; i < 20; ++i) {
        Villager& v = villager();
        v.random.setSeed(static_cast<uint32_t>(i));
        v.die(EntityDamageByEntitySource(2, zombie));
    }
    EXPECT_TRUE(zombies().empty());

    world.level.difficulty = 3;
    // The one bit that kZombie has and this type lacks is 0x10000. The killer is therefore close
    // to a zombie but must still not convert its victim.
    GoalMob& livingZombie = world.add(Vec3(-7.5f, GoalWorld::kFeet, 0.5f), EntityType(0x20B70));
    for (int i = 0; i < 20; ++i) {
        Villager& v = villager();
        v.random.setSeed(static_cast<uint32_t>(i));
        // Even rounds use the monster and odd rounds the other type, so each of them gets ten
        // seeds.
        v.die(EntityDamageByEntitySource(2, i % 2 == 0 ? monster : livingZombie));
    }
    EXPECT_TRUE(zombies().empty()) << "not a zombie kind: a monster, and one without the undead bit";

    int converted = 0;
    int tries = 0;
    for (; tries < 40; ++tries) {
        // The remainders vary the victims: x runs from 0.5 to 3.5, each of the five professions
        // comes up eight times, and every odd round is a baby.
        Villager& v = villager(Vec3(0.5f + static_cast<float>(tries % 4), GoalWorld::kFeet, 0.5f), tries % 5);
        if (tries % 2 == 1) {
            v.setAge(AgableMob::kBabyAge);
        }
        v.random.setSeed(static_cast<uint32_t>(tries));
        v.die(EntityDamageByEntitySource(2, zombie));
        // Converted zombies stay in the world, so a count above the number seen so far means that
        // this very death produced one.
        const size_t before = static_cast<size_t>(converted);
        if (zombies().size() > before) {
            ++converted;
            // Taking the last one found as the newest relies on all victims dying within a few
            // blocks of each other, in the same chunk.
            ZombieVillager& made = *zombies().back();
            EXPECT_TRUE(v.removed);
            EXPECT_EQ(made.getProfession(), tries % 5);
            EXPECT_EQ(made.isBaby(), tries % 2 == 1);
            // A baby's smaller box re-centres it once it is made a baby.
            const float slack = tries % 2 == 1 ? 0.31f : 0.0f;
            EXPECT_FLOAT_EQ(made.pos.y, v.pos.y);
            EXPECT_NEAR(made.pos.x, v.pos.x, slack);
            EXPECT_NEAR(made.pos.z, v.pos.z, slack);
            EXPECT_EQ(made.yRot, v.yRot);
        }
    }
    // Accepts 9 to 31 conversions out of 40, a wide band around one half. The seeds are fixed, so
    // the outcome does not change from run to run.
    EXPECT_GT(converted, 8);
    EXPECT_LT(converted, 32);
    // The sender has recorded the whole test, so this also proves that the forty earlier deaths
    // sent no such event.
    EXPECT_EQ(levelEvents(Villager::kLevelEventZombified), converted);
}

TEST_F(VillagerTest, ItSavesItsTradingDataAndRepacksItsInventory) {
    Villager& v = villager(Vec3(0.5f, GoalWorld::kFeet, 0.5f), 2);
    v.riches = 7;
    v.career = 2;
    v.careerLevel = 3;
    v.willing = false;
    ItemInstance wheat(Villager::kWheat, 20, 0);
    // Slot 2 is used on purpose. Empty slots are not written and the entry carries no slot number,
    // so the position is lost on saving and loading packs the items from slot 0.
    v.inventory.setItem(2, &wheat);
    CompoundTag saved;
    v.addAdditionalSaveData(saved);
    EXPECT_EQ(saved.getInt("Profession"), 2);
    EXPECT_EQ(saved.getInt("Riches"), 7);
    EXPECT_EQ(saved.getInt("Career"), 2);
    EXPECT_EQ(saved.getInt("CareerLevel"), 3);
    EXPECT_TRUE(saved.contains("Willing", Tag::Byte));
    EXPECT_EQ(saved.getByte("Willing"), 0);
    EXPECT_FALSE(saved.contains("Offers")) << "no offers list";
    ASSERT_EQ(saved.getList("Inventory").size(), 1);
    EXPECT_FALSE(static_cast<const CompoundTag*>(saved.getList("Inventory").get(0))->contains("Slot"));

    v.offers = std::make_unique<MerchantRecipeList>();
    CompoundTag emptyOffers;
    v.addAdditionalSaveData(emptyOffers);
    EXPECT_FALSE(emptyOffers.contains("Offers")) << "an empty list";
    // One null entry is enough to make the list count as not empty, so saving has to cope with a
    // null recipe.
    v.offers->push_back(nullptr);
    CompoundTag withOffers;
    v.addAdditionalSaveData(withOffers);
    EXPECT_TRUE(withOffers.contains("Offers", Tag::Compound));
    v.offers->clear();

    // Two half stacks of wheat and an unknown item load as one stack.
    CompoundTag tag;
    // Both tags have the wrong type on purpose. Reading checks the type: the profession keeps its
    // default of 0, while willing becomes false although a new villager starts with true.
    tag.put("Profession", std::make_unique<ByteTag>(3));
    tag.put("Willing", std::make_unique<IntTag>(1));
    tag.put("Offers", std::make_unique<CompoundTag>());
    auto items = std::make_unique<ListTag>();
    for (const int id : {Villager::kWheat, 31999, Villager::kWheat}) {
        // The unknown item is first saved as wheat, and its id is overwritten in the finished tag
        // below. It sits between the two wheat stacks, so the loader must skip it and carry on: 32
        // and 32 then fill slot 0 to 64.
        items->add(ItemInstance(id == 31999 ? Villager::kWheat : id, 32, 0).save());
    }
    static_cast<CompoundTag*>(items->get(1))->putShort("id", 31999);
    tag.put("Inventory", std::move(items));
    Villager& loaded = villager();
    // Switched off first, so that the true checked below can only come from loading.
    loaded.canPickUpLoot = false;
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.getProfession(), 0) << "a byte is not an int";
    EXPECT_FALSE(loaded.willing) << "an int is not a byte";
    ASSERT_NE(loaded.getOffers(), nullptr);
    EXPECT_TRUE(loaded.getOffers()->empty());
    ASSERT_NE(loaded.inventory.getItem(0), nullptr);
    EXPECT_EQ(loaded.inventory.getItem(0)->getId(), Villager::kWheat);
    EXPECT_EQ(loaded.inventory.getItem(0)->count, 64);
    EXPECT_EQ(loaded.inventory.getItem(1), nullptr);
    EXPECT_TRUE(loaded.canPickUpLoot);
    // Loading adds the age goals too and sets this flag, which keeps a later call from adding them
    // again.
    EXPECT_TRUE(loaded.ageGoalsAdded);

    struct Willing {
        const char* name;
        std::unique_ptr<Tag> value;
        bool willing;
    };
    // The cases hold a unique_ptr and cannot be copied, so they are pushed one by one; an
    // initialiser list would need copies.
    std::vector<Willing> cases;
    cases.push_back({"a set byte", std::make_unique<ByteTag>(1), true});
    cases.push_back({"a zero byte", std::make_unique<ByteTag>(0), false});
    cases.push_back({"missing", nullptr, false});
    for (Willing& c : cases) {
        CompoundTag willingTag;
        if (c.value != nullptr) {
            willingTag.put("Willing", std::move(c.value));
        }
        Villager& reader = villager();
        // Starts from the opposite of the expected value, so a reader that leaves the field
        // untouched fails. A missing tag must also write false.
        reader.willing = !c.willing;
        reader.readAdditionalSaveData(willingTag);
        EXPECT_EQ(reader.willing, c.willing) << c.name;
    }
}

TEST_F(VillagerTest, TheDebugTextNamesTheCareerTheRunningGoalsAndTheSpeed) {
    struct Case {
        int profession;
        int career;
        const char* label;
    };
    // Farmers, smiths and butchers look at the career, and a number without a label gives
    // "unknown". Librarians and priests ignore it, even at 9 or -4. Career 0 has its own label for
    // farmer and butcher.
    const Case cases[] = {
        {0, 0, "farmer"},      {0, 1, "farmer"},       {0, 2, "fisherman"},  {0, 3, "shepherd"},
        {0, 4, "fletcher"},    {0, 5, "unknown"},      {1, 9, "librarian"},  {2, -4, "priest"},
        {3, 1, "smith armor"}, {3, 2, "smith weapon"}, {3, 3, "smith tool"}, {3, 4, "unknown"},
        {4, 0, "butcher"},     {4, 2, "leather"},      {4, 3, "unknown"},    {7, 0, "unknown"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(Villager::careerLabel(c.profession, c.career), c.label)
            << c.profession << " " << c.career;
    }
    // No goal has been started on this villager, so nothing stands between the label and the
    // speed, which is printed with two decimals.
    Villager& v = villager(Vec3(0.5f, GoalWorld::kFeet, 0.5f), 3);
    v.career = 3;
    v.speed = 0.5f;
    std::string text;
    v.buildDebugInfo(text);
    EXPECT_EQ(text, "smith tool 0.50");
}

TEST_F(VillagerTest, LoveAngerAndHappinessShowFiveParticlesEach) {
    Villager& v = villager();
    for (const int event : {21, 22, 23}) {
        // Cleared for each event, otherwise the particles of the earlier ones would add to the
        // count of five.
        world.effects.clear();
        v.handleEntityEvent(static_cast<int8_t>(event));
        ASSERT_EQ(world.effects.particles.size(), 5u) << event;
        const int type = event == 21 ? 14 : event == 22 ? 29 : 30;
        for (const auto& particle : world.effects.particles) {
            EXPECT_EQ(static_cast<int>(particle.type), type);
            // Particles start at least one block above the feet and spread over the villager's
            // height: with a height of 1.8 that is 1.0 to 2.8 above pos.y. Sideways they stay
            // within one full width, 0.6, of the centre.
            EXPECT_GE(particle.position.y, v.pos.y + 1.0f);
            EXPECT_LE(particle.position.y, v.pos.y + 1.0f + v.bbHeight);
            EXPECT_LE(std::abs(particle.position.x - v.pos.x), v.bbWidth);
        }
    }
}
