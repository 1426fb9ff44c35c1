/*
 * Tests the villages of a hosted flat level: how scanned doors form a village, how a village
 * counts, guards and judges those around it, and how all of this is saved. Scans go through
 * Villages, which holds the request queue, the tick counter and the list of villages. Rules inside
 * one village are mostly tested on a Village built in the test, whose tick takes the time as an
 * argument. Such a village still looks at the real level, so its door records need real doors
 * wherever it is ticked. Doors and aggressors age against the tick they were recorded at.
 */
#include "world/entity/ai/village/Villages.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/HostLevelTest.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/npc/Villager.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A flat hosted world around a player at (8, ground, 8), with its villages.
class VillagesTest : public HostLevelTest {
protected:
    // The order matters: the level must be open before the player joins, and the chunks around the
    // player ready before the ground height is read. That height is the y at which doors and mobs
    // are placed.
    void SetUp() override {
        HostLevelTest::SetUp();
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        host = &open(settings);
        player = &join("a", 1, Vec3(8.5f, 10.0f, 8.5f));
        pumpUntil([&] { return readyAround(*player); });
        region = &host->getDimension(0)->getTileSource();
        ground = region->getHeightmap(8, 8);
        villages = host->villages.get();
    }

    // A closed door at (x, ground, z); its direction data picks the axis.
    void door(int x, int z, int direction = 0) {
        // A door is two tiles: the lower half carries the direction, the upper half the data 8.
        region->setTileAndData(x, ground, z, FullTile(Tile::woodDoor->id, static_cast<uint8_t>(direction)),
                               3);
        region->setTileAndData(x, ground + 1, z, FullTile(Tile::woodDoor->id, 8), 3);
    }
    // A stone roof over the cells x0..x1, z0..z1 at ground + 3.
    void roof(int x0, int x1, int z0, int z1) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                region->setTileAndData(x, ground + 3, z, FullTile(Tile::stone->id, 0), 3);
            }
        }
    }
    template <typename T>
    T& add(const Vec3& at) {
        auto made = std::make_unique<T>(*region);
        made->setPos(at);
        // Taken before the pointer is moved away; the object keeps its address and belongs to the
        // level afterwards.
        T& mob = *made;
        EXPECT_TRUE(host->addEntity(std::move(made)));
        return mob;
    }
    Village& only() {
        EXPECT_EQ(villages->getVillages().size(), 1u);
        return *villages->getVillages().front();
    }

    // These pointers own nothing: they lead into the level opened in SetUp and are good for as
    // long as it is.
    ServerLevel* host = nullptr;
    TestPlayer* player = nullptr;
    TileSource* region = nullptr;
    int ground = 0;
    Villages* villages = nullptr;
};

} // namespace

TEST_F(VillagesTest, AScannedHouseDoorFoundsAVillageAndAnOpenDoorDoesNot) {
    EXPECT_TRUE(villages->isDirty()) << "dirty from the start";
    door(8, 8);
    roof(3, 7, 8, 8); // the cells at -x see no sky: the inside
    door(8, 20, 1);   // along z, sky on both sides
    // The scan is centred between the doors, 6 tiles from each, so the second one is left out for
    // its open sides and not for its distance.
    villages->requestDoorScan(8, ground, 14);
    villages->tick();
    Village& village = only();
    ASSERT_EQ(village.doors.size(), 1u);
    const DoorInfo& found = *village.doors[0];
    EXPECT_EQ(TilePos(found.x, found.y, found.z), TilePos(8, ground, 8));
    // The sign points to the roofed side, here -x; the house further down, roofed toward +z, gets
    // a positive 2 along z instead.
    EXPECT_EQ(found.insideX, -2);
    EXPECT_EQ(found.insideZ, 0);
    // The first tick is number 1, and both the door and the village are stamped with it.
    EXPECT_EQ(found.timestamp, 1);
    EXPECT_EQ(village.center, TilePos(8, ground, 8));
    EXPECT_EQ(village.radius, Village::kMinRadius);
    EXPECT_EQ(village.lastDoorAddedTick, 1);

    // The inside along z, toward +z.
    door(40, 30, 1);
    roof(40, 40, 31, 35);
    villages->requestDoorScan(40, ground, 30);
    villages->tick();
    // The door is 32 and 22 tiles from the old centre, about 38.8 in a straight line and under 32
    // + 32 = 64. The centre then moves to the mean of both doors: (8 + 40) / 2 = 24 and (8 + 30) /
    // 2 = 19.
    ASSERT_EQ(village.doors.size(), 2u) << "within radius + 32 of the centre";
    EXPECT_EQ(village.doors[1]->insideZ, 2);
    EXPECT_EQ(village.doors[1]->insideX, 0);
    EXPECT_EQ(village.center, TilePos(24, ground, 19));
    // 256 + 121 = 377, with a root of about 19.4, so the formula gives 19 + 1 = 20 and the minimum
    // of 32 still holds.
    const int far = (24 - 40) * (24 - 40) + (19 - 30) * (19 - 30);
    EXPECT_EQ(village.radius, std::max(32, static_cast<int>(std::sqrt(static_cast<double>(far))) + 1));
}

TEST_F(VillagesTest, TheScanQueueTakesSixtyFiveDistinctPositions) {
    // Positions 0 to 64 fill the queue, and 65 to 69 are turned away.
    for (int i = 0; i < 70; ++i) {
        villages->requestDoorScan(i, 0, 0);
    }
    villages->requestDoorScan(0, 0, 0);
    EXPECT_EQ(villages->getScanRequests().size(), 65u);
    EXPECT_EQ(villages->getScanRequests().back(), TilePos(64, 0, 0));
    villages->tick();
    EXPECT_EQ(villages->getScanRequests().size(), 64u) << "one scan per tick, the newest";
    // There is room for one more now, so the unchanged size shows the duplicate check at work and
    // not the limit.
    villages->requestDoorScan(3, 0, 0);
    EXPECT_EQ(villages->getScanRequests().size(), 64u) << "queued already";
}

TEST_F(VillagesTest, DoorsLeaveWhenBrokenOrUnseenAndAnEmptyVillageGoes) {
    door(8, 8);
    roof(3, 7, 8, 8);
    // The two houses lie on opposite sides of the open cells 9 to 11, so their insides point away
    // from each other.
    door(12, 8);
    roof(13, 17, 8, 8);
    villages->requestDoorScan(8, ground, 8);
    villages->tick();
    Village& village = only();
    ASSERT_EQ(village.doors.size(), 2u);
    EXPECT_EQ(village.doors[1]->insideX, 2);
    // A second owner of the record, so it can still be read once the village lets go of it.
    std::shared_ptr<DoorInfo> broken = village.doors[0];

    region->setTileAndData(8, ground, 8, FullTile(0, 0), 3);
    region->setTileAndData(8, ground + 1, 8, FullTile(0, 0), 3);
    // Cleared so that the dirty flag seen at the end must come from the changes below.
    villages->setDirty(false);
    villages->tick();
    ASSERT_EQ(village.doors.size(), 1u);
    EXPECT_TRUE(broken->detached) << "the record stays valid for its holders";
    // One door is left, so the centre is that door's own position.
    EXPECT_EQ(village.center, TilePos(12, ground, 8));

    // Unseen for more than 1200 ticks.
    for (int i = 0; i < 1199; ++i) {
        villages->tick();
    }
    // Two ticks ran before the loop, so 1199 more make 1201, and an age of 1201 - 1 = 1200 is
    // still allowed. The next tick makes it 1201. No scan is requested in between that could see
    // the door again.
    ASSERT_EQ(villages->getVillages().size(), 1u) << "seen at tick 1, now tick 1201";
    villages->tick();
    EXPECT_TRUE(villages->getVillages().empty()) << "removed in the tick it lost its last door";
    EXPECT_TRUE(villages->isDirty());
}

TEST_F(VillagesTest, VillagersAndGolemsAreCountedEvery20And30Ticks) {
    Village village(*host);
    village.addDoor(std::make_shared<DoorInfo>(8, ground, 8, -2, 0, 0));
    // A real door to match the record, because tick drops records whose door is gone.
    door(8, 8);
    add<Villager>(Vec3(10.5f, static_cast<float>(ground), 8.5f));
    // 22 tiles from the centre, still within the radius of 32.
    add<Villager>(Vec3(30.5f, static_cast<float>(ground), 8.5f));
    add<Villager>(Vec3(10.5f, static_cast<float>(ground + 6), 8.5f)); // above the box
    add<IronGolem>(Vec3(4.5f, static_cast<float>(ground), 4.5f));
    // 19 is no multiple of 20, so nothing is counted yet. 20 counts the villagers but not the
    // golems, whose turn comes at 30.
    village.tick(19);
    EXPECT_EQ(village.population, 0);
    village.tick(20);
    EXPECT_EQ(village.population, 2);
    EXPECT_EQ(village.golemCount, 0);
    village.tick(30);
    EXPECT_EQ(village.golemCount, 1);
}

TEST_F(VillagesTest, ALargePoorlyGuardedVillageSpawnsAGolemOnFreeGround) {
    // A village needs more than 20 doors. The case that must spawn nothing runs first, so the
    // second case can expect exactly one golem in the level.
    for (const int doors : {20, 21}) {
        SCOPED_TRACE(doors);
        Village village(*host);
        for (int i = 0; i < doors; ++i) {
            door(-2 + i, 8);
            village.addDoor(std::make_shared<DoorInfo>(-2 + i, ground, 8, 0, -2, 1));
        }
        // Both counts are set by hand and stay as set: every tick below is given time 1, so no
        // recount falls due and no door grows old.
        village.population = 20;
        village.golemCount = 1;
        int ticks = 0;
        // A spawn is a matter of chance on each tick, hence the high cap; the loop ends as soon as
        // the village has counted its new golem.
        while (village.golemCount == 1 && ticks < 60000) {
            village.tick(1);
            ++ticks;
        }
        std::vector<Entity*> golems;
        host->getEntitiesOfType(0, IronGolem::kType, AABB(-40, 0, -40, 60, 40, 60), golems);
        if (doors == 20) {
            EXPECT_EQ(village.golemCount, 1);
            EXPECT_TRUE(golems.empty());
            continue;
        }
        EXPECT_EQ(village.golemCount, 2);
        ASSERT_EQ(golems.size(), 1u);
        const TilePos at(golems[0]->pos);
        EXPECT_TRUE(village.isInside(at.x, at.y, at.z));
        EXPECT_TRUE(Tile::solid[region->getTile(at.below())]) << "on solid ground";
        EXPECT_FALSE(Tile::solid[region->getTile(at)]);
        EXPECT_EQ(golems[0]->pos.x, static_cast<float>(at.x)) << "placed at the corner of its tile";
    }
}

TEST_F(VillagesTest, StandingsStayWithinTheirRangeAndBadOnesMakeTargets) {
    Village village(*host);
    EXPECT_EQ(village.getStanding("a"), 0);
    // Sums are clamped to -30 .. 10: 0 + 25 becomes 10, and then 10 - 100 = -90 becomes -30.
    EXPECT_EQ(village.modifyStanding("a", 25), 10);
    EXPECT_EQ(village.modifyStanding("a", -100), -30);
    EXPECT_EQ(village.modifyStanding("b", 2147483647), 10) << "no overflow";
    // Adds 5 to each standing within the same range: -30 rises to -25, while 10 is already the
    // top.
    village.rewardAllPlayers();
    EXPECT_EQ(village.getStanding("a"), -25);
    EXPECT_EQ(village.getStanding("b"), 10);

    Villager& villager = add<Villager>(Vec3(10.5f, static_cast<float>(ground), 8.5f));
    // -25 + 11 = -14, one above the threshold; the step to -15 makes the player a target.
    village.modifyStanding("a", 11);
    EXPECT_EQ(village.getStanding("a"), -14);
    EXPECT_EQ(village.getClosestBadStandingPlayer(villager), nullptr) << "-14 is not bad yet";
    village.modifyStanding("a", -1);
    EXPECT_EQ(village.getClosestBadStandingPlayer(villager), player);
    village.modifyStanding("ghost", -30);
    EXPECT_EQ(village.getClosestBadStandingPlayer(villager), player) << "a name without a player";
}

TEST_F(VillagesTest, AggressorsAreRememberedFor300TicksWhileAlive) {
    Village village(*host);
    village.addDoor(std::make_shared<DoorInfo>(8, ground, 8, -2, 0, 0));
    door(8, 8);
    Villager& victim = add<Villager>(Vec3(10.5f, static_cast<float>(ground), 8.5f));
    IronGolem& near = add<IronGolem>(Vec3(12.5f, static_cast<float>(ground), 8.5f));
    IronGolem& far = add<IronGolem>(Vec3(20.5f, static_cast<float>(ground), 8.5f));
    // An aggressor is stamped with the time of the village's latest tick, so far is recorded at 1
    // and near at 100.
    village.tick(1);
    village.addAggressor(far);
    village.tick(100);
    village.addAggressor(near);
    // near is 2 tiles from the victim and far is 10.
    EXPECT_EQ(village.getClosestAggressor(victim), &near);
    near.remove();
    village.tick(101);
    EXPECT_EQ(village.getClosestAggressor(victim), &far);
    // For far, 302 - 1 = 301, just past the limit.
    village.tick(302);
    EXPECT_EQ(village.getClosestAggressor(victim), nullptr) << "301 ticks old";
}

TEST_F(VillagesTest, TheBestDoorIsTheLeastBookedWithin16AndDoorsAreFoundByColumn) {
    Village village(*host);
    // Records without real doors are enough here, because this village is never ticked.
    for (const int x : {0, 4, 8, 30}) {
        village.addDoor(std::make_shared<DoorInfo>(x, ground, 8, -2, 0, 0));
    }
    village.doors[0]->bookings = 2;
    village.doors[1]->bookings = 1;
    village.doors[2]->bookings = 1;
    village.doors[3]->bookings = 0;
    // From x 2 the doors at 0, 4 and 8 are in reach, and the last two tie with one booking each.
    // The door at 30 has no bookings but is 28 tiles away.
    EXPECT_EQ(village.getBestDoor(2, ground, 8), village.doors[1]) << "the first of the least booked";
    EXPECT_EQ(village.getBestDoor(100, ground, 8), nullptr);
    EXPECT_EQ(village.getBestDoor(30, ground, 8), village.doors[3]);

    // One tile up is the door's upper half and still finds it; two tiles up is past the door.
    EXPECT_EQ(village.getDoorAt(4, ground + 1, 8), village.doors[1]);
    EXPECT_EQ(village.getDoorAt(4, ground + 2, 8), nullptr);
    EXPECT_EQ(village.getDoorAt(5, ground, 8), nullptr);
    EXPECT_EQ(village.getDoorAt(4, ground, 8 + 100), nullptr);
}

TEST_F(VillagesTest, VillagesSaveAndLoadTheirRecords) {
    door(8, 8);
    roof(3, 7, 8, 8);
    villages->requestDoorScan(8, ground, 8);
    villages->tick();
    Village& village = only();
    village.doors[0]->bookings = 3;
    village.population = 4;
    village.golemCount = 1;
    village.noBreedTick = 1;
    village.modifyStanding("a", -7);
    CompoundTag saved;
    villages->save(saved);
    EXPECT_EQ(saved.getInt("Tick"), 1);
    const ListTag& list = saved.getList("Villages");
    ASSERT_EQ(list.size(), 1);
    // A reference into saved, which therefore has to outlive the clone taken from entry below.
    const auto& entry = static_cast<const CompoundTag&>(*list.get(0));
    EXPECT_EQ(entry.getInt("PopSize"), 4);
    EXPECT_EQ(entry.getInt("Radius"), 32);
    EXPECT_EQ(entry.getInt("Golems"), 1);
    EXPECT_EQ(entry.getInt("Stable"), 1);
    EXPECT_EQ(entry.getInt("MTick"), 1);
    EXPECT_EQ(entry.getInt("CY"), ground);
    EXPECT_EQ(entry.getInt("ACX"), 8);
    ASSERT_EQ(entry.getList("Doors").size(), 1);
    EXPECT_EQ(static_cast<const CompoundTag&>(*entry.getList("Doors").get(0)).getInt("IDX"), -2);
    ASSERT_EQ(entry.getList("Players").size(), 1);
    EXPECT_EQ(static_cast<const CompoundTag&>(*entry.getList("Players").get(0)).getString("Name"), "a");

    // Into fresh villages, with a stray element, a nameless player and an
    // out-of-range standing added.
    std::unique_ptr<CompoundTag> edited = saved.clone();
    // The edits go into copies, and saved itself stays as it was for the round trip at the end.
    auto villageList = std::make_unique<ListTag>();
    std::unique_ptr<CompoundTag> one = entry.clone();
    auto players = std::make_unique<ListTag>();
    auto nameless = std::make_unique<CompoundTag>();
    // Below the lowest standing of -30, so loading has to apply the same range as modifyStanding.
    nameless->putInt("S", -99);
    players->add(std::move(nameless));
    one->put("Players", std::move(players));
    villageList->add(std::move(one));
    villageList->add(std::make_unique<IntTag>(5));
    edited->put("Villages", std::move(villageList));

    // Built on the same level but separate from the level's own villages, so its records can come
    // from the tags alone.
    Villages loaded(*host);
    loaded.load(*edited);
    EXPECT_EQ(loaded.getTick(), 1);
    ASSERT_EQ(loaded.getVillages().size(), 1u) << "the stray element is skipped";
    const Village& back = *loaded.getVillages()[0];
    EXPECT_EQ(back.population, 4);
    EXPECT_EQ(back.center, village.center);
    EXPECT_EQ(back.doorSum, village.doorSum);
    EXPECT_EQ(back.noBreedTick, 1);
    EXPECT_EQ(back.currentTick, village.currentTick);
    ASSERT_EQ(back.doors.size(), 1u);
    EXPECT_EQ(back.doors[0]->bookings, 0) << "bookings are not saved";
    EXPECT_EQ(back.doors[0]->insideX, -2);
    EXPECT_EQ(back.doors[0]->timestamp, 1);
    EXPECT_EQ(back.getStanding(""), -30) << "no name gives an empty one; the standing is clamped";

    // The untouched save comes back the same.
    Villages again(*host);
    again.load(saved);
    CompoundTag resaved;
    again.save(resaved);
    // Compares the whole tree at once, which also covers fields not checked one by one above.
    EXPECT_TRUE(resaved.equals(saved));
}

TEST_F(VillagesTest, TheClosestVillageCountsItsRadius) {
    // A village with a centre and a radius but no doors; radiusDoorX goes into Radius unchanged,
    // and loading must keep it as given.
    auto make = [&](int x, int radiusDoorX) {
        CompoundTag tag;
        tag.putInt("CX", x);
        tag.putInt("CY", ground);
        tag.putInt("CZ", 0);
        tag.putInt("Radius", radiusDoorX);
        return tag.clone();
    };
    CompoundTag all;
    auto list = std::make_unique<ListTag>();
    list->add(make(0, 32));
    list->add(make(100, 80));
    all.put("Villages", std::move(list));
    Villages loaded(*host);
    loaded.load(all);
    const auto& made = loaded.getVillages();
    // The centres are 30 and 70 away, within their radii of 32 and 80.
    EXPECT_EQ(loaded.getClosestVillage(30, ground, 0, 0).lock(), made[0]) << "both reach: the nearer centre";
    // The second centre is 55 away, within its 80.
    EXPECT_EQ(loaded.getClosestVillage(45, ground, 0, 0).lock(), made[1]) << "45 is beyond the first's 32";
    EXPECT_EQ(loaded.getClosestVillage(-33, ground, 0, 0).lock(), nullptr);
    // 33 away against 32 + 1: a distance equal to the reach still counts.
    EXPECT_EQ(loaded.getClosestVillage(-33, ground, 0, 1).lock(), made[0]) << "the range adds to the radius";
}

TEST_F(VillagesTest, TheLevelSavesItsVillagesAndLoadsThemWhenReopened) {
    door(8, 8);
    roof(3, 7, 8, 8);
    villages->requestDoorScan(8, ground, 8);
    villages->tick();
    only().modifyStanding("a", 4);
    ASSERT_TRUE(host->saveGameData().isOk());
    // Read back from the stored world, to show that the save wrote the villages and did not just
    // keep them in memory.
    const std::unique_ptr<CompoundTag> stored = world.savedData(Villages::kId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getList("Villages").size(), 1);

    // From here on the test uses the reopened level and leaves the pointers set in SetUp alone.
    ServerLevel& reopened = open();
    ASSERT_EQ(reopened.villages->getVillages().size(), 1u);
    const Village& back = *reopened.villages->getVillages().front();
    EXPECT_EQ(back.center, TilePos(8, ground, 8));
    EXPECT_EQ(back.getStanding("a"), 4);
    // Loading ties the village to the level that loads it, not to the one that saved it.
    EXPECT_EQ(back.level, &reopened);
    EXPECT_EQ(reopened.villages->getTick(), 1);
}
