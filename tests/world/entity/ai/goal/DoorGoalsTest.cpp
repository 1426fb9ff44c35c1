/*
 * Checks the goals that deal with doors, villages and other villagers: opening and breaking a
 * door, staying in at night, strolling, mating, playing and the golem's flower. The fixture builds
 * one door and can load a village from saved records, and a sender records the level's packets.
 * Tests set positions, ages, partner ids and collision flags directly instead of running the
 * world, then call canUse, start, tick and stop themselves. Some goals accept only by chance, so
 * their canUse is repeated up to a large cap.
 */
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/RecordingPacketSender.h"
#include "support/ScriptedNavigation.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/goal/BreakDoorGoal.h"
#include "world/entity/ai/goal/MakeLoveGoal.h"
#include "world/entity/ai/goal/MoveThroughVillageGoal.h"
#include "world/entity/ai/goal/OfferFlowerGoal.h"
#include "world/entity/ai/goal/OpenDoorGoal.h"
#include "world/entity/ai/goal/PlayGoal.h"
#include "world/entity/ai/goal/RestrictOpenDoorGoal.h"
#include "world/entity/ai/goal/TakeFlowerGoal.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/saveddata/SavedDataStorage.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/npc/Villager.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The inside values are offsets from the door, not positions: a door at x 8 with insideX -2 has
// its inside cell at x 6.
struct DoorSpec {
    int x, y, z, insideX, insideZ;
};

// A host level with a stone floor at y 63, a closed door at (8, 64, 8)
// turning along x, and villages loaded from records.
class DoorGoalsTest : public testing::Test {
protected:
    void SetUp() override {
        // Some goals draw random numbers, so a fixed seed makes each run repeat the same draws.
        // TearDown switches the seeding off again, since it is set on the class and would outlast
        // the test.
        EntityRandom::seedForTests(3);
        world.level.packetSender = &sender;
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        world.fill({8, 64, 8}, {8, 64, 8}, FullTile(Tile::woodDoor->id, 0));
        // Data 8 marks the upper half of the door, which stands on the lower half at y 64.
        world.fill({8, 65, 8}, {8, 65, 8}, FullTile(Tile::woodDoor->id, 8));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    template <typename T = Villager>
    T& add(const Vec3& at) {
        auto made = std::make_unique<T>(*world.region);
        made->setPos(at);
        // The reference is taken before the level receives ownership. It stays good afterwards,
        // because moving the unique_ptr does not move the mob itself.
        T& mob = *made;
        EXPECT_TRUE(world.level.addEntity(std::move(made)));
        return mob;
    }
    // Bit 4 of the combined data of both halves is the open flag.
    bool doorOpen() { return (DoorTile::getCompositeData(*world.region, TilePos(8, 64, 8)) & 4) != 0; }
    // A mob that walked into the door along a path through it.
    void bump(Mob& mob, ScriptedNavigation& navigation) {
        // The nodes lie at y 63, one below the door: the goal looks for the door one tile above a
        // node.
        navigation.moveTo(std::make_unique<Path>(std::vector<PathNode>{PathNode(7, 63, 8), PathNode(8, 63, 8),
                                                                       PathNode(9, 63, 8)}),
                          1.0f);
        // Both this permission and the collision are needed; with either one missing a door goal
        // does not start.
        mob.getNavigation().canOpenDoors = true;
        mob.horizontalCollision = true;
    }
    // One village of these doors around (8, 64, 8) with radius 32.
    void village(const std::vector<DoorSpec>& doors, int population = 0, int tick = 0, int noBreedTick = 0) {
        // The village is built as saved data and then loaded, which lets a test choose its
        // population and clocks freely. MTick holds the tick of the last death, and 0 means there
        // was none.
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("PopSize", population);
        entry->putInt("Radius", 32);
        entry->putInt("Tick", tick);
        entry->putInt("MTick", noBreedTick);
        entry->putInt("CX", 8);
        entry->putInt("CY", 64);
        entry->putInt("CZ", 8);
        auto list = std::make_unique<ListTag>();
        for (const DoorSpec& d : doors) {
            auto door = std::make_unique<CompoundTag>();
            door->putInt("X", d.x);
            door->putInt("Y", d.y);
            door->putInt("Z", d.z);
            door->putInt("IDX", d.insideX);
            door->putInt("IDZ", d.insideZ);
            list->add(std::move(door));
        }
        entry->put("Doors", std::move(list));
        CompoundTag all;
        auto villages = std::make_unique<ListTag>();
        villages->add(std::move(entry));
        all.put("Villages", std::move(villages));
        // The level's saved data keeps a pointer to its villages: hand it the
        // new ones before the old ones go.
        auto loaded = std::make_unique<Villages>(world.level);
        loaded->load(all);
        // The raw pointer must be read before the next line, as the move leaves loaded empty.
        // Replacing the villages also destroys the old ones, so a reference from theVillage() must
        // not be kept across a call of village().
        world.level.getSavedDataStorage().set(Villages::kId, loaded.get());
        world.level.villages = std::move(loaded);
    }
    // Needs an earlier call of village(), because front() on an empty list is undefined.
    Village& theVillage() { return *world.level.villages->getVillages().front(); }
    // The two values sit on either side of the limit: a darkening of 3 still counts as day and 4
    // is night.
    void setNight(bool night) { world.dimension.skyDarken = night ? 4 : 3; }
    int levelEvents(int eventId) const {
        int found = 0;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            found += sent->as<LevelEventPacket>()->eventId == eventId ? 1 : 0;
        }
        return found;
    }

    ChunkNeighborhood world{{.radius = 1}};
    RecordingPacketSender sender;
};

} // namespace

TEST_F(DoorGoalsTest, ADoorGoalStartsForADoorOnThePathOrAtTheMobsHead) {
    Villager& mob = add(Vec3(7.5f, 64.0f, 8.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(mob);
    OpenDoorGoal goal(mob, true);
    EXPECT_FALSE(goal.canUse()) << "no collision, no path";
    bump(mob, navigation);
    // The conditions are taken away one at a time while the path stays in place, so each refusal
    // has a single cause.
    mob.getNavigation().canOpenDoors = false;
    EXPECT_FALSE(goal.canUse()) << "may not open doors";
    mob.getNavigation().canOpenDoors = true;
    mob.horizontalCollision = false;
    EXPECT_FALSE(goal.canUse());
    mob.horizontalCollision = true;
    ASSERT_TRUE(goal.canUse()) << "the second node is within 1.5 and holds the door";
    EXPECT_EQ(goal.getDoorPos(), TilePos(8, 64, 8));

    // No node near the door: the tile at the floored head height counts.
    navigation.moveTo(std::make_unique<Path>(std::vector<PathNode>{PathNode(0, 63, 0), PathNode(1, 63, 0)}),
                      1.0f);
    // At this height the mob's head is in the tile at y 64, the door's own. The path now lies far
    // off near (0, 0), so only the head position can find the door.
    mob.setPos(Vec3(8.5f, 63.2f, 8.5f));
    ASSERT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getDoorPos(), TilePos(8, 64, 8));
    mob.setPos(Vec3(3.5f, 63.2f, 3.5f));
    EXPECT_FALSE(goal.canUse());
}

TEST_F(DoorGoalsTest, AnOpenedDoorClosesAfter20TicksOrOnceThePlaneIsPassed) {
    Villager& mob = add(Vec3(7.5f, 64.0f, 8.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(mob);
    bump(mob, navigation);
    OpenDoorGoal goal(mob, true);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_TRUE(doorOpen());
    int ticks = 0;
    // The mob stays in front of the door, so it can only be the timer that ends this loop.
    while (goal.canContinueToUse() && ticks < 100) {
        goal.tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    goal.stop();
    EXPECT_FALSE(doorOpen());

    // Starting again without canUse works on the door found before. The first tick runs with the
    // mob still on its old side, at x 7.5, and the second after it crossed the centre plane at x
    // 8.5.
    goal.start();
    goal.tick();
    mob.setPos(Vec3(8.6f, 64.0f, 8.5f));
    goal.tick();
    EXPECT_TRUE(goal.hasPassed());
    EXPECT_FALSE(goal.canContinueToUse()) << "past the centre plane";
    goal.stop();
    EXPECT_FALSE(doorOpen());

    // Told not to close it, the goal runs one step and leaves it open.
    mob.setPos(Vec3(7.5f, 64.0f, 8.5f));
    OpenDoorGoal leaveOpen(mob, false);
    // The path and the collision flag from bump are still set, so putting the mob back in front of
    // the door is enough.
    ASSERT_TRUE(leaveOpen.canUse());
    leaveOpen.start();
    EXPECT_FALSE(leaveOpen.canContinueToUse());
    leaveOpen.stop();
    EXPECT_TRUE(doorOpen());
}

TEST_F(DoorGoalsTest, OnlyHardDifficultyBreaksADoorAtTheTwoHundredFortiethTick) {
    for (const int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        world.fill({8, 64, 8}, {8, 64, 8}, FullTile(Tile::woodDoor->id, 0));
        world.level.difficulty = difficulty;
        // Emptying the record makes the event count below belong to this difficulty alone.
        sender.sent.clear();
        Villager& mob = add(Vec3(7.5f, 64.0f, 8.5f));
        ScriptedNavigation& navigation = ScriptedNavigation::install(mob);
        bump(mob, navigation);
        BreakDoorGoal goal(mob);
        ASSERT_TRUE(goal.canUse());
        goal.start();
        int ticks = 0;
        int brokenAt = 0;
        while (goal.canContinueToUse() && ticks < 400) {
            goal.tick();
            ++ticks;
            // Only the first tick without a door is kept; 0 means that the door was still there at
            // the end.
            if (brokenAt == 0 && world.region->getTile(TilePos(8, 64, 8)) == 0) {
                brokenAt = ticks;
            }
        }
        // The timer runs down from 240 and stands at 0 after 240 ticks, which still continues; the
        // next tick brings it to -1. On hard the door goes at 0, and the goal still runs that last
        // tick without it.
        EXPECT_EQ(ticks, 241) << "the timer must fall below 0";
        EXPECT_EQ(brokenAt, difficulty == 3 ? 240 : 0);
        EXPECT_EQ(levelEvents(Level::kEventDestroyTile), difficulty == 3 ? 1 : 0);
        mob.remove();
    }

    // Walking off or the door opening ends the attempt; an open door is no target.
    world.fill({8, 64, 8}, {8, 64, 8}, FullTile(Tile::woodDoor->id, 0));
    Villager& mob = add(Vec3(7.5f, 64.0f, 8.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(mob);
    bump(mob, navigation);
    BreakDoorGoal goal(mob);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    goal.tick();
    // Measured from the corner (8, 64, 8) the mob is now about 2.06 away, from 2 along x and 0.5
    // along z. At its old place it is about 0.71 away.
    mob.setPos(Vec3(6.0f, 64.0f, 8.5f));
    EXPECT_FALSE(goal.canContinueToUse()) << "2 from the door's corner";
    mob.setPos(Vec3(7.5f, 64.0f, 8.5f));
    EXPECT_TRUE(goal.canContinueToUse());
    static_cast<const DoorTile*>(Tile::woodDoor)->setOpen(*world.region, 8, 64, 8, true);
    EXPECT_FALSE(goal.canContinueToUse());
    EXPECT_FALSE(goal.canUse());
}

TEST_F(DoorGoalsTest, AtNightAVillagerOnTheInsideCellStaysInside) {
    // The first door's inside cell is (6, 64, 8), where the villager stands; the second door is
    // too far away to matter.
    village({{8, 64, 8, -2, 0}, {20, 64, 8, 2, 0}});
    Villager& villager = add(Vec3(6.5f, 64.0f, 8.5f));
    RestrictOpenDoorGoal goal(villager);
    setNight(false);
    EXPECT_FALSE(goal.canUse()) << "by day";
    setNight(true);
    ASSERT_TRUE(goal.canUse()) << "on the inside cell (6, 64, 8)";
    goal.start();
    EXPECT_FALSE(villager.getNavigation().canOpenDoors);
    EXPECT_FALSE(villager.getNavigation().canPassDoors);
    goal.tick();
    goal.tick();
    // Each tick books the door once, so two ticks give two bookings.
    EXPECT_EQ(theVillage().doors[0]->bookings, 2);

    villager.setPos(Vec3(8.5f, 64.0f, 8.5f));
    EXPECT_TRUE(goal.canContinueToUse()) << "in the door's plane still counts";
    villager.setPos(Vec3(9.5f, 64.0f, 8.5f));
    EXPECT_FALSE(goal.canContinueToUse()) << "outside";
    villager.setPos(Vec3(6.5f, 64.0f, 8.5f));
    setNight(false);
    EXPECT_FALSE(goal.canContinueToUse()) << "morning";
    setNight(true);
    // Position and night are both right again here, so the detached door is the only reason left
    // to stop.
    theVillage().doors[0]->detached = true;
    EXPECT_FALSE(goal.canContinueToUse()) << "the door left the village";
    goal.stop();
    // Stop gives back both permissions that start took away.
    EXPECT_TRUE(villager.getNavigation().canOpenDoors);
    EXPECT_TRUE(villager.getNavigation().canPassDoors);

    // The villager's tile (7, 64, 9) is 1 away from the inside cell on x and z, about 1.41. The
    // next position, (7, 64, 10), is about 2.24 away and too far.
    villager.setPos(Vec3(7.5f, 64.0f, 9.5f));
    EXPECT_TRUE(goal.canUse()) << "(7, 64, 9) is within 1.5 of the inside cell";
    villager.setPos(Vec3(7.5f, 64.0f, 10.5f));
    EXPECT_FALSE(goal.canUse()) << "next to the door, not on its inside cell";
}

TEST_F(DoorGoalsTest, AStrollerVisitsEachDoorOnceAndForgetsTheNewestBeyondFifteen) {
    std::vector<DoorSpec> doors;
    for (int i = 0; i < 17; ++i) {
        // The doors stand in a row along x, so a door's x is also its number and its rank by
        // distance from the villager at x 0.
        doors.push_back({i, 64, 0, 0, 2});
    }
    village(doors);
    Villager& villager = add(Vec3(0.5f, 64.0f, 0.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(villager);
    villager.getNavigation().canOpenDoors = true;
    MoveThroughVillageGoal goal(villager, 0.6f, false);
    EXPECT_EQ(goal.getRequiredControlFlags(), 1);
    std::vector<int> walked;
    for (int visit = 0; visit < 17; ++visit) {
        ASSERT_TRUE(goal.canUse()) << visit;
        EXPECT_TRUE(villager.getNavigation().canOpenDoors) << "restored after planning";
        goal.start();
        EXPECT_TRUE(navigation.followed);
        // The end of the planned path tells which door was chosen.
        walked.push_back(static_cast<int>(navigation.getPath()->last().x));
        // Clearing the path stands for arriving. The villager never really moves, so distances are
        // always measured from the same spot.
        navigation.stop();
        EXPECT_FALSE(goal.canContinueToUse());
        goal.stop();
    }
    // The nearest unvisited first: 0, 1, ..., then after the list passes 15
    // its newest entry is dropped and that door comes again.
    std::vector<int> expected;
    for (int i = 0; i < 16; ++i) {
        expected.push_back(i);
    }
    // After sixteen visits the list holds doors 0 to 15, more than fifteen. The seventeenth canUse
    // drops door 15, which is then the nearest one not listed, so it is walked to again and door
    // 16 is not reached.
    expected.push_back(15);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(goal.getVisited().size(), 16u);
    // The list is shortened in canUse, not when a visit is added, so it holds 16 until this call.
    goal.canUse();
    EXPECT_EQ(goal.getVisited().size(), 15u);

    // The last argument limits the goal to the night.
    MoveThroughVillageGoal nightly(villager, 0.6f, true);
    setNight(false);
    EXPECT_FALSE(nightly.canUse());
    setNight(true);
    EXPECT_TRUE(nightly.canUse());
}

TEST_F(DoorGoalsTest, VillagersMateOnlyWhileTheirVillageHasRoom) {
    std::vector<DoorSpec> twenty;
    for (int i = 0; i < 20; ++i) {
        twenty.push_back({i, 64, 20, 0, 2});
    }
    struct Case {
        const char* name;
        int population;
        int tick;
        int noBreedTick;
        bool room;
    };
    // The steps of 12 put the pairs at z -11.5, 0.5, 12.5 and 24.5, all on the stone floor.
    float z = -11.5f; // each pair far from the others
    // Twenty doors give room for seven villagers. A death blocks mating until 3600 ticks have gone
    // by: 5000 - 1401 = 3599 is too soon and 5000 - 1400 = 3600 is enough. The first row shows
    // that a death tick of 0 does not block, although only 100 ticks have passed.
    for (const Case& c : {Case{"6 of 7", 6, 100, 0, true}, Case{"7 of 7", 7, 100, 0, false},
                          Case{"a death 3599 ticks ago", 0, 5000, 1401, false},
                          Case{"a death 3600 ticks ago", 0, 5000, 1400, true}}) {
        SCOPED_TRACE(c.name);
        village(twenty, c.population, c.tick, c.noBreedTick);
        Villager& villager = add(Vec3(8.5f, 64.0f, z));
        Villager& partner = add(Vec3(9.5f, 64.0f, z));
        z += 12.0f;
        MakeLoveGoal goal(villager);
        bool used = false;
        // Where there is no room all 20000 tries must be refused, which rules out a refusal by
        // mere chance.
        for (int i = 0; i < 20000 && !used; ++i) {
            used = goal.canUse();
        }
        EXPECT_EQ(used, c.room);
        if (used) {
            EXPECT_EQ(villager.matingPartnerId, partner.getOrCreateUniqueID());
            EXPECT_TRUE(goal.villageNeedsMoreVillagers());
        }
    }
}

TEST_F(DoorGoalsTest, ACourtingPairHasAChildAfter300TicksWithinReach) {
    village({{8, 64, 8, -2, 0}, {9, 64, 8, -2, 0}, {10, 64, 8, -2, 0}});
    Villager& villager = add(Vec3(4.5f, 64.0f, 4.5f));
    Villager& partner = add(Vec3(5.5f, 64.0f, 4.5f));
    Villager& taken = add(Vec3(4.5f, 64.0f, 5.0f));
    // This villager is only 0.5 away, nearer than the partner at 1, so the choice shows that one
    // who already has a partner is passed over. The child at distance 1 is there to be passed over
    // as well.
    taken.matingPartnerId = 12345;
    Villager& child = add(Vec3(4.5f, 64.0f, 3.5f));
    child.setAge(-100);
    ScriptedNavigation& navigation = ScriptedNavigation::install(villager);
    MakeLoveGoal goal(villager);
    EXPECT_EQ(goal.getRequiredControlFlags(), 3);
    bool used = false;
    for (int i = 0; i < 20000 && !used; ++i) {
        used = goal.canUse();
    }
    ASSERT_TRUE(used);
    EXPECT_EQ(villager.matingPartnerId, partner.uniqueId) << "the adult without a partner";
    // No goal runs for the partner, so its side of the pairing is set by hand.
    partner.matingPartnerId = villager.uniqueId;
    goal.start();
    int ticks = 0;
    while (goal.canContinueToUse() && ticks < 400) {
        goal.tick();
        ++ticks;
    }
    // The 300th tick brings the child and sets both parents to age 6000, and with that age the
    // goal no longer continues.
    EXPECT_EQ(ticks, 300) << "the parents' new age ends it";
    EXPECT_TRUE(navigation.moves.empty()) << "within 1.5 it does not walk";
    EXPECT_EQ(villager.getAge(), 6000);
    EXPECT_EQ(partner.getAge(), 6000);
    int babies = 0;
    // All villagers of this test stand in chunk (0, 0), and a newborn is told from the older child
    // by its age of -24000 instead of -100.
    for (const std::unique_ptr<Entity>& entity : world.chunk(0, 0).entities) {
        if (auto* other = dynamic_cast<Villager*>(entity.get());
            other != nullptr && other->getAge() == -24000) {
            ++babies;
            EXPECT_EQ(other->pos, villager.pos);
        }
    }
    EXPECT_EQ(babies, 1);
    goal.stop();
    EXPECT_EQ(villager.matingPartnerId, -1);

    // A partner out of reach all along: no child.
    village({{8, 64, 8, -2, 0}, {9, 64, 8, -2, 0}, {10, 64, 8, -2, 0}});
    // Age 0 lifts the parents' wait after the birth; with 6000 the goal would not start again.
    villager.setAge(0);
    partner.setAge(0);
    partner.setPos(Vec3(9.5f, 64.0f, 4.5f));
    used = false;
    for (int i = 0; i < 20000 && !used; ++i) {
        used = goal.canUse();
    }
    ASSERT_TRUE(used);
    goal.start();
    // The partner stays 4 or more away for the whole courtship, because the recorded walk does not
    // move the villager. The time runs out, but the ages stay at 0, so no child was born.
    for (int i = 0; i < 300; ++i) {
        goal.tick();
    }
    EXPECT_EQ(villager.getAge(), 0);
    EXPECT_EQ(navigation.speeds.back(), 0.25f);
}

TEST_F(DoorGoalsTest, AChildPlaysAloneOrChasesAnotherChild) {
    Villager& kid = add(Vec3(4.5f, 64.0f, 4.5f));
    kid.setAge(-24000);
    ScriptedNavigation& navigation = ScriptedNavigation::install(kid);
    PlayGoal goal(kid, 0.32f);
    bool used = false;
    for (int i = 0; i < 20000 && !used; ++i) {
        used = goal.canUse();
    }
    ASSERT_TRUE(used) << "alone, with a random spot";
    goal.start();
    EXPECT_FALSE(kid.chasing);
    int ticks = 0;
    while (goal.canContinueToUse() && ticks < 2000) {
        goal.tick();
        // Ending the walk after each tick makes the child seem to have arrived, so the next tick
        // picks a new spot.
        navigation.stop();
        ++ticks;
    }
    EXPECT_EQ(ticks, PlayGoal::kPlayTime);
    EXPECT_GT(navigation.moves.size(), 900u) << "a new spot whenever it arrives";
    goal.stop();

    Villager& other = add(Vec3(8.5f, 64.0f, 4.5f));
    other.setAge(-24000);
    used = false;
    for (int i = 0; i < 20000 && !used; ++i) {
        used = goal.canUse();
    }
    ASSERT_TRUE(used);
    goal.start();
    EXPECT_TRUE(kid.chasing);
    // The moves of the solitary game are dropped, leaving only those of the chase to be counted.
    navigation.moves.clear();
    goal.tick();
    ASSERT_EQ(navigation.moves.size(), 1u);
    EXPECT_EQ(navigation.moves[0], other.pos);
    // The other child is now 1 away instead of 4, inside the distance of 2 at which the chase asks
    // for no new walk.
    other.setPos(Vec3(5.5f, 64.0f, 4.5f));
    goal.tick();
    EXPECT_EQ(navigation.moves.size(), 1u) << "within 2";
    goal.stop();
    EXPECT_FALSE(kid.chasing);
}

TEST_F(DoorGoalsTest, AGolemOffersAFlowerThatAChildTakesAtItsMoment) {
    IronGolem& golem = add<IronGolem>(Vec3(4.5f, 64.0f, 4.5f));
    Villager& kid = add(Vec3(7.5f, 64.0f, 4.5f));
    kid.setAge(-24000);
    OfferFlowerGoal offer(golem);
    setNight(true);
    for (int i = 0; i < 30000; ++i) {
        // One acceptance in 30000 tries fails the test, so a night that merely made an offer rarer
        // would most likely be noticed.
        ASSERT_FALSE(offer.canUse());
    }
    setNight(false);
    bool used = false;
    for (int i = 0; i < 100000 && !used; ++i) {
        used = offer.canUse();
    }
    ASSERT_TRUE(used);
    offer.start();
    int ticks = 0;
    while (offer.canContinueToUse() && ticks < 1000) {
        offer.tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, OfferFlowerGoal::kOfferTime);
    offer.stop();

    // The child goes for the flower at the one tick of the golem's
    // countdown that matches its draw.
    ScriptedNavigation& navigation = ScriptedNavigation::install(kid);
    TakeFlowerGoal take(kid);
    EXPECT_FALSE(take.canUse()) << "nothing offered";
    // The countdown is set by hand, so the test controls each tick that the child sees.
    golem.flowerOfferTicks = 400;
    ASSERT_TRUE(take.canUse());
    take.start();
    // The child draws its moment in start, so it can only be read after that call.
    const int32_t moment = take.getPickupTick();
    EXPECT_LT(moment, 320);
    while (take.canContinueToUse() && golem.flowerOfferTicks > moment) {
        // The countdown drops before the child's tick. With a moment of 100, for example, the
        // child sees 399 down to 101 without moving, then walks once at 100, where the loop ends.
        --golem.flowerOfferTicks;
        take.tick();
        if (golem.flowerOfferTicks > moment) {
            ASSERT_TRUE(navigation.moves.empty());
        }
    }
    ASSERT_EQ(navigation.moves.size(), 1u);
    EXPECT_TRUE(take.isTaking());
    EXPECT_EQ(navigation.speeds[0], 0.5f);
    // A countdown of 0 means that the golem has stopped offering.
    golem.flowerOfferTicks = 0;
    EXPECT_FALSE(take.canContinueToUse());
}
